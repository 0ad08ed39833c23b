/*
 * Decodes code page 852 bytes one character per byte: ASCII stays as it is, and each upper-half
 * byte indexes UpperHalf.
 */
#include "cp852.h"

namespace Cp852 {

QString Decode(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = QChar(code < 0x80 ? char16_t(code) : UpperHalf[code - 0x80]);
    }
    return text;
}

} // namespace Cp852
