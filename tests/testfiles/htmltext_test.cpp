/*
 * Tests the conversion of markup into lines of text that phrases and instructions go through.
 * htmlToText turns HTML into MarkupText, which holds lines plus the image sources met on the way,
 * and markupToText chooses the conversion by TextFormat. phraseText and instructionsText then
 * flatten those lines in two ways. joined puts '|' between lines so each expected layout fits in
 * one string.
 */
#include "testfiles/htmltext.h"

#include "readertesting.h"

#include <gtest/gtest.h>

namespace {

QString joined(const MarkupText& text) {
    return text.lines.join(u'|');
}

// Block tags and <br> start new lines, runs of white space become one space, and an empty editor
// paragraph leaves an empty line. &nbsp; gives a space that never collapses or trims. A numeric
// reference past Unicode, zero or a lone surrogate each becomes U+FFFD, the three-byte UTF-8
// sequences expected. Unknown references and a lone '&' stay as written.
TEST(HtmlText, LaysOutTextAsABrowserWould) {
    const struct {
        const char* name;
        const char* html;
        const char* lines; // joined by '|'
    } cases[] = {
        {"paragraphs", "<p>Първи</p><p>Втори</p>", "Първи|Втори"},
        {"line breaks", "едно<br>две<BR/>три", "едно|две|три"},
        {"two breaks leave an empty line", "а<br><br>б", "а||б"},
        {"white space collapses", "  много \n\t  интервали  ", "много интервали"},
        {"inline tags join", "<b>удебелено</b> и <i>наклонено</i>", "удебелено и наклонено"},
        {"block inside inline text", "преди<div>вътре</div>след", "преди|вътре|след"},
        {"list items", "<ul><li>едно</li><li>две</li></ul>", "едно|две"},
        {"named references", "&lt;a&gt; &amp; &quot;b&quot; caf&eacute;", "<a> & \"b\" café"},
        {"numeric references", "&#1076;&#x43B;&#X41b;", "длЛ"},
        {"reference past Unicode", "&#1114112;&#0;&#xD800;",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"unknown reference stays", "a &foo; b &", "a &foo; b &"},
        {"no-break spaces do not collapse", "a&nbsp;&nbsp;b&nbsp;", "a  b"},
        {"empty paragraph from an editor", "<p>а</p><p>&nbsp;</p><p>б</p>", "а||б"},
        {"comments and scripts vanish", "а<!-- <p>не</p> --><script>x<y</script>б", "аб"},
        {"bare less-than is text", "2 < 3 и 5<6", "2 < 3 и 5<6"},
        {"preformatted keeps spaces", "<pre>a  b\nc</pre>", "a  b|c"},
        {"table cells are separated", "<table><tr><td>а</td><td>б</td></tr></table>", "а б"},
        {"unclosed tag at the end", "текст<p", "текст"},
        {"quoted '>' inside an attribute", "<span title=\"a>b\">текст</span>", "текст"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(joined(htmlToText(QString::fromUtf8(c.html))), QString::fromUtf8(c.lines))
            << c.name;
    }
}

// Sources are taken from img tags in any letter case, in either quote style, with &amp; decoded.
// The img itself adds no text.
TEST(HtmlText, CollectsImageSourcesWithReferencesDecoded) {
    const MarkupText text = htmlToText(
        u"<p><img src=\"@@PLUGINFILE@@/a.png\" alt=\"x\">и<IMG SRC='b.svg?x=1&amp;y=2'/></p>");
    EXPECT_EQ(text.imageSources, (QStringList{u"@@PLUGINFILE@@/a.png"_qs, u"b.svg?x=1&y=2"_qs}));
    EXPECT_EQ(joined(text), u"и"_qs);
}

// MoodleAuto strips tags and turns line breaks into lines. Plain keeps tags and leading spaces but
// drops trailing spaces, '\r' and blank lines at either end. Markdown text keeps its marks and
// references.
TEST(HtmlText, FormatsOtherThanHtml) {
    EXPECT_EQ(joined(markupToText(u"ред\r\n<b>два</b>\n", TextFormat::MoodleAuto)), u"ред|два"_qs);
    EXPECT_EQ(joined(markupToText(u"\n  <b>как е</b>  \r\nтака\n\n", TextFormat::Plain)),
              u"  <b>как е</b>|така"_qs);
    EXPECT_EQ(joined(markupToText(u"**важно** &amp;", TextFormat::Markdown)),
              u"**важно** &amp;"_qs);
}

// phraseText joins the lines with single spaces into one line. instructionsText ends each line
// with '\n', so input without lines gives an empty string.
TEST(HtmlText, PhraseIsOneLineAndInstructionsEndEveryLine) {
    const MarkupText text = htmlToText(u"<p>Първи  ред</p><p>втори</p>");
    EXPECT_EQ(phraseText(text), u"Първи ред втори"_qs);
    EXPECT_EQ(instructionsText(text), u"Първи ред\nвтори\n"_qs);
    EXPECT_EQ(instructionsText(htmlToText(u"")), QString());
}

} // namespace
