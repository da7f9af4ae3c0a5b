/*
 * Decodes UTF-8 bytes to a QString in one stateless pass; a leading byte-order mark becomes U+FEFF
 * instead of being dropped.
 */
#include "db/Utf8.h"

#include <QStringDecoder>

namespace db {

QString textFromUtf8(const char *data, qsizetype size)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder.decode(QByteArrayView(data, size));
}

} // namespace db
