#include "textencoding.h"

#include "runtimelibraries.h"
#include "textbytes.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

// The code pages the program names when the detector is unsure: those that
// spreadsheets and old list tools write in the classrooms it is made for.
const char* const commonCodePages[] = {"windows-1251", "windows-1252", "IBM866",
                                       "IBM850",       "IBM437",       "KOI8-R",
                                       "ISO-8859-5",   "windows-1250", "ISO-8859-2"};

// As much of the text as tells its encoding: lines with bytes past ASCII.
constexpr qsizetype sampleBytes = 1024 * 1024;

// Fewer letters past ASCII than this tell no encoding for sure.
constexpr qsizetype leastEvidence = 4;

struct NonAscii {
    qsizetype bytes = 0;  // bytes past ASCII
    qsizetype inUtf8 = 0; // of them, in well-formed UTF-8 sequences
};

// A file whose letters past ASCII are mostly well-formed UTF-8 is UTF-8 with
// a fault, not text in another encoding.
NonAscii countNonAscii(QByteArrayView bytes) {
    NonAscii count;
    for (qsizetype at = 0; at < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const qsizetype length = utf8SequenceLength(bytes, at);
        if (length > 1) {
            count.bytes += length;
            count.inUtf8 += length;
            at += length;
        } else {
            ++count.bytes;
            ++at;
        }
    }
    return count;
}

QByteArray nonAsciiLines(QByteArrayView bytes) {
    QByteArray sample;
    qsizetype start = 0;
    while (start < bytes.size() && sample.size() < sampleBytes) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        const QByteArrayView line = bytes.sliced(start, end - start);
        for (const char c : line) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                sample += line;
                sample += '\n';
                break;
            }
        }
        start = end + 1;
    }
    return sample;
}

bool isUnreadable(char32_t c) {
    if (c == u'\t' || c == u'\n' || c == u'\r') return false;
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD;
}

// How well a decoding reads: the share of characters past ASCII that fit
// in text. Letters fit in a word of one script whose capitals stand only at
// its start (a wrong code page mixes scripts and cases inside words), and so
// do digits, punctuation, currency signs and spaces; box-drawing and math
// signs do not. -1 when the decoding gives a character no text holds.
double readability(const QString& text) {
    qsizetype beyondAscii = 0;
    qsizetype fitting = 0;
    qsizetype wordStart = -1;
    const auto endWord = [&](qsizetype end) {
        if (wordStart < 0) return;
        QChar::Script script = QChar::Script_Unknown;
        bool mixed = false;
        qsizetype letters = 0;
        for (qsizetype i = wordStart; i < end; ++i) {
            const QChar c = text[i];
            if (c.script() != QChar::Script_Common && c.script() != QChar::Script_Inherited) {
                if (script == QChar::Script_Unknown) script = c.script();
                mixed = mixed || c.script() != script;
            }
            mixed = mixed || (i > wordStart && c.isUpper() && text[i - 1].isLower());
            if (c.unicode() >= 0x80) ++letters;
        }
        if (!mixed) fitting += letters;
        wordStart = -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isUnreadable(c.unicode())) return -1;
        if (c.isLetter()) {
            if (wordStart < 0) wordStart = i;
            if (c.unicode() >= 0x80) ++beyondAscii;
            continue;
        }
        endWord(i);
        if (c.unicode() < 0x80) continue;
        ++beyondAscii;
        switch (c.category()) {
        case QChar::Number_DecimalDigit:
        case QChar::Punctuation_Dash:
        case QChar::Punctuation_InitialQuote:
        case QChar::Punctuation_FinalQuote:
        case QChar::Punctuation_Open:
        case QChar::Punctuation_Close:
        case QChar::Punctuation_Other:
        case QChar::Symbol_Currency:
        case QChar::Separator_Space:
            ++fitting;
            break;
        default:
            break;
        }
    }
    endWord(text.size());
    return beyondAscii == 0 ? 1.0 : double(fitting) / double(beyondAscii);
}

constexpr double readableShare = 0.9;

std::optional<QString> decoded(QByteArrayView bytes, const QString& encoding) {
    QStringDecoder decoder(encoding.toLatin1().constData());
    if (!decoder.isValid()) return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// The detector's guess; none when it is not installed, and then the code
// pages that read the text well are named instead.
QString detected(const QByteArray& sample) {
    const CharsetLibrary* lib = charsetLibrary();
    if (lib == nullptr) return {};
    const std::unique_ptr<uchardet, void (*)(uchardet_t)> detector(lib->create(), lib->destroy);
    if (!detector || lib->handle_data(detector.get(), sample.constData(),
                                      static_cast<size_t>(sample.size())) != 0)
        return {};
    lib->data_end(detector.get());
    return QString::fromLatin1(lib->get_charset(detector.get()));
}

// The common code pages that read the sample well, the best first.
QStringList likelyCodePages(const QByteArray& sample) {
    QList<std::pair<double, QString>> ranked;
    for (const char* name : commonCodePages) {
        const QString encoding = QString::fromLatin1(name);
        if (const auto text = decoded(sample, encoding)) {
            const double share = readability(*text);
            if (share >= readableShare) ranked += {share, encoding};
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList names;
    for (const auto& [share, name] : ranked)
        names += name;
    return names;
}

QString howToSaveAsUtf8(TextWriter writer) {
    if (writer == TextWriter::Editor)
        return QStringLiteral("Или запишете файла в UTF-8: в текстовия редактор „Запиши като“ → "
                              "кодиране UTF-8.");
    return QStringLiteral("Или запишете списъка като UTF-8: в Excel „Запиши като“ → „CSV UTF-8 "
                          "(разделители запетаи)“; в LibreOffice Calc „Запиши като“ → „Текст CSV“, "
                          "отметка „Редактиране на настройките на филтъра“ → знаков набор "
                          "„Unicode (UTF-8)“.");
}

using Decoded = Outcome<TextInUtf8, Problem>;

TextInUtf8 fromText(const QString& text, const QString& encoding) {
    return {text.toUtf8(), encoding};
}

Decoded utf16(const QByteArray& bytes, TextWriter writer) {
    const bool little = bytes.startsWith("\xFF\xFE");
    QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    const QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
    if (decoder.hasError() || bytes.size() % 2 != 0) {
        return Problem{{},
                       QStringLiteral("Файлът започва като текст в UTF-16, но по-нататък не "
                                      "е UTF-16: липсва байт или има половин знак."),
                       QStringLiteral("Запишете файла отново. ") + howToSaveAsUtf8(writer)};
    }
    return fromText(text, little ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE"));
}

Decoded chosenEncoding(const QByteArray& bytes, const QString& chosen, TextWriter writer) {
    if (auto problem = encodingChoiceProblem(chosen)) return *problem;
    QStringDecoder decoder(chosen.toLatin1().constData());
    if (QStringConverter::encodingForName(chosen.toLatin1().constData()) ==
        QStringConverter::Utf8) {
        if (auto problem = textBytesProblem(bytes)) return *problem;
        return TextInUtf8{withoutByteOrderMark(bytes).toByteArray(), QStringLiteral("UTF-8")};
    }
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return Problem{{},
                       QStringLiteral("Файлът не може да се прочете в кодиране %1: има байтове, "
                                      "които не са знак в него.")
                           .arg(chosen),
                       QStringLiteral("Изберете друго кодиране с --encoding. ") +
                           howToSaveAsUtf8(writer)};
    }
    QString withoutMark = text;
    if (withoutMark.startsWith(QChar(0xFEFF))) withoutMark.remove(0, 1);
    return fromText(withoutMark, chosen);
}

} // namespace

Outcome<TextInUtf8, Problem> toUtf8Text(const QByteArray& bytes, const QString& chosen,
                                        TextWriter writer) {
    if (bytes.size() > maxTestFileBytes) {
        if (auto problem = textBytesProblem(bytes)) return *problem;
    }
    if (!chosen.isEmpty()) return chosenEncoding(bytes, chosen, writer);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return utf16(bytes, writer);
    const std::optional<Problem> notUtf8 = textBytesProblem(bytes);
    if (!notUtf8)
        return TextInUtf8{withoutByteOrderMark(bytes).toByteArray(), QStringLiteral("UTF-8")};
    const NonAscii nonAscii = countNonAscii(bytes);
    if (nonAscii.inUtf8 * 2 > nonAscii.bytes) return *notUtf8;

    const QByteArray sample = nonAsciiLines(bytes);
    QString guess = nonAscii.bytes < leastEvidence ? QString() : detected(sample);
    // Text without the bytes 0x80 to 0x9F reads the same in both; Windows
    // tools write windows-1252, which also reads €, „ and – where they are.
    if (guess.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0)
        guess = QStringLiteral("windows-1252");
    if (!guess.isEmpty() && guess.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
        const auto text = decoded(sample, guess);
        if (text && readability(*text) >= readableShare) {
            if (auto whole = decoded(bytes, guess)) return fromText(*whole, guess.toLower());
        }
    }
    const QStringList likely = likelyCodePages(sample);
    QString what = QStringLiteral("Файлът не е текст в UTF-8 (байтът тук не е знак в UTF-8), а "
                                  "кодирането му не може да се познае със сигурност.");
    if (!likely.isEmpty()) {
        what += QStringLiteral(" Вероятно е %1.").arg(likely.mid(0, 3).join(QStringLiteral(", ")));
    }
    const QString example = likely.isEmpty() ? QStringLiteral("windows-1251") : likely.first();
    return Problem{notUtf8->place, what,
                   QStringLiteral("Изберете кодирането с --encoding, например „--encoding %1“. ")
                           .arg(example) +
                       howToSaveAsUtf8(writer)};
}

std::optional<Problem> encodingChoiceProblem(const QString& encoding) {
    if (encoding.isEmpty() || QStringDecoder(encoding.toLatin1().constData()).isValid())
        return std::nullopt;
    return Problem{{},
                   QStringLiteral("Кодирането „%1“ не е познато.").arg(encoding),
                   QStringLiteral("Дайте име като UTF-8, UTF-16LE, windows-1251, windows-1252, "
                                  "IBM866 или IBM850.")};
}
