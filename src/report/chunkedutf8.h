#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <utility>

// Text made a piece at a time and encoded to UTF-8 as it grows, so that a
// large page or table is never held whole in UTF-16 beside its UTF-8.
class ChunkedUtf8 {
public:
    // Starts with `start` (already encoded), with room for about
    // `expectedBytes` in all.
    explicit ChunkedUtf8(QByteArray start = {}, qsizetype expectedBytes = 0)
        : m_bytes(std::move(start)) {
        m_bytes.reserve(std::max(expectedBytes, m_bytes.size()));
        m_text.reserve(std::min(expectedBytes, chunk + 4096));
    }

    // The text not yet encoded, to write to.
    QString& text() { return m_text; }
    const QString& text() const { return m_text; }
    // Where a piece ends: the text so far is encoded once it is long enough.
    void pieceEnded() {
        if (m_text.size() >= chunk) flush();
    }
    // Everything, encoded.
    QByteArray bytes() {
        flush();
        return std::move(m_bytes);
    }

private:
    void flush() {
        m_bytes += m_text.toUtf8();
        m_text.resize(0); // keeps its room
    }

    static constexpr qsizetype chunk = 1 << 16;
    QByteArray m_bytes;
    QString m_text;
};
