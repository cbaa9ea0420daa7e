#pragma once
// CRC-32C (the Castagnoli polynomial, as iSCSI and ext4 use it): a checksum cheap enough per
// byte to be computed over a whole document on every journal write. On processors with SSE 4.2
// it runs on the processor's own CRC instruction, several bytes a cycle; elsewhere from tables,
// eight bytes a step.

#include <QByteArrayView>
#include <QtGlobal>

namespace pagewick {

// Carries on the checksum crc (0 to begin) over bytes: crc32c(crc32c(0, a), b) is the
// checksum of a followed by b.
quint32 crc32c(quint32 crc, QByteArrayView bytes);

// The same from the tables alone, whatever the processor has.
quint32 crc32cPortable(quint32 crc, QByteArrayView bytes);

} // namespace pagewick
