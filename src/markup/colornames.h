#pragma once
// The sixteen colour names every colour drop-down list offers, in alphabetical order. The
// chosen name goes into markup exactly as listed.

#include <QStringList>

namespace pagewick {

const QStringList& colorNames();

} // namespace pagewick
