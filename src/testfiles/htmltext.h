#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Question texts in quiz files come marked up; the program shows plain text.

enum class TextFormat {
    Html,       // HTML as a browser shows it
    MoodleAuto, // text whose line breaks count, HTML tags allowed
    Plain,      // shown as written
    Markdown,   // shown as written: the source reads well enough as it is
};

// Text as a browser would lay it out, without the styling.
struct MarkupText {
    QStringList lines;        // no empty lines at either end; lines carry no line end
    QStringList imageSources; // the src of every <img>, in order, entities decoded
};

// Block elements and <br> end lines, other tags are dropped, character
// references are decoded, white space collapses as in a browser. A no-break
// space becomes an ordinary space that does not collapse; spaces at the ends
// of a line are dropped.
MarkupText htmlToText(QStringView html);

MarkupText markupToText(QStringView text, TextFormat format);

// The lines on one line, as a list box shows a phrase.
QString phraseText(const MarkupText& text);

// The lines, each ended by '\n'.
QString instructionsText(const MarkupText& text);
