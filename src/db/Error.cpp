/*
 * Builds the data layer's exception, keeping its number and description for messages.
 */
#include "db/Error.h"

namespace db {

Error::Error(int number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

} // namespace db
