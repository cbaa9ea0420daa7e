#pragma once
// Where a check reports how far it has got through the text. The range always starts at 0.

#include <QtGlobal>

namespace pagewick {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setMaximum(qsizetype maximum) = 0;
    virtual void setValue(qsizetype value) = 0;
};

// For callers that do not show progress (benchmarks, tools).
class NullProgress final : public ProgressSink {
public:
    void setMaximum(qsizetype) override { }
    void setValue(qsizetype) override { }
};

} // namespace pagewick
