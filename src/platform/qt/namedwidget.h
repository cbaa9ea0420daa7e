#pragma once
// Widgets named for their role: the name is also the objectName tests find them by.

#include <QLatin1String>
#include <utility>

namespace pagewick {

// A new widget (or any QObject) whose objectName is name, made from args.
template <typename W, typename... Args> W* named(const char* name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace pagewick
