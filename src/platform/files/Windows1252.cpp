/*
 * Converts between Windows-1252 bytes and UTF-16 one unit at a time, so input and output have
 * equal length. Both directions share the table Alto, indexed by byte when decoding and searched
 * when encoding.
 */
#include "Windows1252.h"

#include <array>

namespace platform::cp1252 {

namespace {

// 0x80 .. 0x9F
constexpr std::array<char16_t, 32> Alto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Gives -1 for a character without a byte. The euro sign, 0x20AC, is entry 0 and gives 0x80, while
// U+0080 is in neither the direct ranges nor the table.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < int(Alto.size()); ++i)
        if (Alto[size_t(i)] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b >= 0x80 && b <= 0x9F ? Alto[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray encode(QStringView text, bool *lossless)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    bool ok = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(text[i].unicode());
        if (b < 0)
            ok = false;
        out[i] = char(b < 0 ? '?' : b);
    }
    if (lossless)
        *lossless = ok;
    return out;
}

} // namespace platform::cp1252
