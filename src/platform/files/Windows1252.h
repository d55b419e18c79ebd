#pragma once
// Windows-1252, the 8-bit code page of the workstations that write and read collector files.
// Bytes 0x00-0x7F and 0xA0-0xFF are Latin-1; 0x80-0x9F hold the typographic characters
// (euro sign, quotes, dashes...). The five bytes the code page leaves undefined decode to
// the C1 control of the same number, so that every byte decodes and encodes back unchanged.

#include <QByteArray>
#include <QString>

namespace platform::cp1252 {

QString decode(QByteArrayView bytes);
// Characters outside the code page become '?'; *lossless tells whether any did.
QByteArray encode(QStringView text, bool *lossless = nullptr);

} // namespace platform::cp1252
