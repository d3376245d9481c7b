#pragma once

#include "report/utf8writer.h"

#include <QByteArray>
#include <QString>

// The report's page as it is made, each piece of HTML text encoded at once.
class Page {
public:
    Page& operator+=(QStringView text) {
        m_out += text;
        return *this;
    }
    QByteArray bytes() { return m_out.bytes(); }

private:
    Utf8Writer m_out;
};

// `text` as HTML text or an attribute's value: the markup characters
// escaped, and the control characters a page may not hold (all of C0 but
// tab and line feed, DEL, C1) replaced.
QString escaped(const QString& text);

// `text` cut to at most `longest` characters (UTF-16 units), with an
// ellipsis when it was longer: for a label or a cell that has no room.
QString shortened(const QString& text, int longest);
