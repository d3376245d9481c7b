/*
 * Checks a test file's raw bytes before any format reader sees them. textBytesProblem walks the
 * buffer one sequence at a time with utf8SequenceLength, counting lines and columns, and stops at
 * the first sequence that length rejects, passing that place to encodingProblem.
 * withoutByteOrderMark drops a leading EF BB BF, while decodeUtf8 keeps it as U+FEFF in the text.
 */
#include "textbytes.h"

#include <QStringDecoder>

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

qsizetype utf8SequenceLength(QByteArrayView bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Narrowing the second byte's range rejects overlong forms (E0 80..9F) and surrogates (ED
        // A0..BF, that is U+D800..DFFF).
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Same narrowing: F0 below 90 is overlong, and F4 above 8F would pass U+10FFFF; F4 90 80
        // 80 fails here.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the buffer counts as malformed, and this check keeps the
    // reads below inside the bytes.
    if (at + length > bytes.size()) return 0;
    const unsigned char second = byte(at + 1);
    if (second < low || second > high) return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (!isContinuation(byte(at + i))) return 0;
    }
    return length;
}

namespace {

Problem encodingProblem(QByteArrayView bytes, SourcePlace place) {
    // A UTF-16 mark makes the whole file the wrong encoding, so this problem carries no place.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        return {{},
                QStringLiteral("Файлът е записан в кодиране UTF-16, а програмата чете UTF-8."),
                QStringLiteral("Запишете го отново като UTF-8 (в електронна таблица: "
                               "„CSV UTF-8“; в текстов редактор: кодиране UTF-8).")};
    }
    return {place,
            QStringLiteral("Файлът не е текст в кодиране UTF-8: байтът тук не е част от "
                           "знак в UTF-8."),
            QStringLiteral("Запишете файла отново в кодиране UTF-8.")};
}

} // namespace

QByteArrayView withoutByteOrderMark(QByteArrayView bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

QString decodeUtf8(QByteArrayView bytes) {
    if (!bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

std::optional<Problem> textBytesProblem(QByteArrayView bytes) {
    if (bytes.size() > maxTestFileBytes) {
        return Problem{{},
                       QStringLiteral("Файлът е по-голям от 64 MiB; тест не може да е толкова "
                                      "голям."),
                       QStringLiteral("Проверете дали е избран правилният файл.")};
    }
    int line = 1;
    int column = 1;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = utf8SequenceLength(bytes, at);
        // Columns count characters, not bytes: after "аб" (four bytes) a bad byte stands at column
        // 3.
        if (length == 0) return encodingProblem(bytes, {line, column, {}});
        if (bytes[at] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        at += length;
    }
    return std::nullopt;
}
