#pragma once

#include <QByteArray>
#include <QStringView>

#include <algorithm>
#include <string_view>

// Text written straight into UTF-8 bytes as it is made: a page or a table
// of tens of megabytes is never held in UTF-16 beside its UTF-8, and no
// piece of it is made as a QString first.
class Utf8Writer {
public:
    // With room for about `expectedBytes`.
    explicit Utf8Writer(qsizetype expectedBytes = 0) {
        grow(std::max<qsizetype>(expectedBytes, 256));
    }

    // Bytes already UTF-8, such as ASCII.
    Utf8Writer& operator+=(std::string_view utf8) {
        room(static_cast<qsizetype>(utf8.size()));
        m_end = std::copy(utf8.begin(), utf8.end(), m_end);
        return *this;
    }
    Utf8Writer& operator+=(char ascii) {
        room(1);
        *m_end++ = ascii;
        return *this;
    }
    // Text encoded: a surrogate without its other half, which no text
    // should have, becomes U+FFFD.
    Utf8Writer& operator+=(QStringView text) {
        room(3 * text.size());
        const char16_t* const end = text.utf16() + text.size();
        for (const char16_t* c = text.utf16(); c != end; ++c) {
            const char32_t u = *c;
            if (u < 0x80) {
                *m_end++ = static_cast<char>(u);
            } else if (u < 0x800) {
                *m_end++ = static_cast<char>(0xC0 | u >> 6);
                *m_end++ = static_cast<char>(0x80 | (u & 0x3F));
            } else if (u < 0xD800 || u > 0xDFFF) {
                three(u);
            } else if (u < 0xDC00 && c + 1 != end && c[1] >= 0xDC00 && c[1] <= 0xDFFF) {
                const char32_t full = 0x10000 + ((u - 0xD800) << 10) + (c[1] - 0xDC00);
                ++c;
                *m_end++ = static_cast<char>(0xF0 | full >> 18);
                *m_end++ = static_cast<char>(0x80 | (full >> 12 & 0x3F));
                *m_end++ = static_cast<char>(0x80 | (full >> 6 & 0x3F));
                *m_end++ = static_cast<char>(0x80 | (full & 0x3F));
            } else {
                three(0xFFFD);
            }
        }
        return *this;
    }

    qsizetype size() const { return m_end - m_bytes.constData(); }
    // The bytes from `from` on, as written so far: valid until the next write.
    std::string_view since(qsizetype from) const {
        return {m_bytes.constData() + from, static_cast<std::size_t>(size() - from)};
    }
    // Everything written; the writer is empty afterwards.
    QByteArray bytes() {
        m_bytes.resize(size());
        m_end = nullptr;
        return std::move(m_bytes);
    }

private:
    void three(char32_t u) {
        *m_end++ = static_cast<char>(0xE0 | u >> 12);
        *m_end++ = static_cast<char>(0x80 | (u >> 6 & 0x3F));
        *m_end++ = static_cast<char>(0x80 | (u & 0x3F));
    }
    void room(qsizetype more) {
        if (m_bytes.size() - size() < more) grow(std::max(2 * m_bytes.size(), size() + more));
    }
    void grow(qsizetype capacity) {
        const qsizetype used = m_end ? size() : 0;
        m_bytes.resize(capacity); // the new bytes are left as they are
        m_end = m_bytes.data() + used;
    }

    QByteArray m_bytes;
    char* m_end = nullptr;
};
