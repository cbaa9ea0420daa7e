/*
 * Scripted platform services for tests. Each fake records its arguments and answers from a queue
 * the test fills, falling back to a fixed default when the queue is empty. FakePlatform owns one
 * of each and hands out a Services struct of pointers to them, so it must outlive that struct.
 */
#include "fakeservices.h"

namespace pagewick::fakes {

MsgResult FakeMessageBox::show(const QString& text, const QString& caption, MsgButtons buttons,
                               MsgIcon icon, bool secondIsDefault)
{
    // The call is recorded even when a queued answer decides the result.
    calls.append({text, caption, buttons, icon, secondIsDefault});
    if (!answers.empty()) {
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgResult::Ok;
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::YesNoCancel:
        return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
}

std::optional<QString> FakeFileDialog::choose(FileDialogKind kind, const QString& filter,
                                              int selectedEntry, const QString& startFolder,
                                              const QString& offeredName)
{
    calls.append({kind, filter, selectedEntry, startFolder, offeredName});
    if (answers.empty())
        return std::nullopt;
    auto r = answers.front();
    answers.pop_front();
    return r;
}

MeasuredPicture FakePictureSize::sizeOf(const QString& path) const
{
    asked << path;
    // The first known entry whose path matches wins; an unmatched path gives no size and the
    // failure text.
    for (const auto& [p, size] : known)
        if (p == path)
            return {size, {}};
    return {std::nullopt, failure};
}

double FakeClock::secondsOfDay() const
{
    // The override is const but must consume the queue, hence the cast.
    auto& self = const_cast<FakeClock&>(*this);
    const double t = self.times.front();
    // The last value is never popped, so it repeats on every later call.
    if (self.times.size() > 1)
        self.times.pop_front();
    return t;
}

double FakeRandom::next()
{
    // With the queue empty, every call returns 0.0.
    if (values.empty())
        return 0.0;
    const double v = values.front();
    values.pop_front();
    return v;
}

FakePlatform::FakePlatform(const QString& folderPath) : folder(folderPath) { }

Services FakePlatform::services()
{
    Services s;
    s.messages = &messages;
    s.files = &files;
    s.clipboard = &clipboard;
    s.shell = &shell;
    s.folder = &folder;
    s.fonts = &fonts;
    s.pictures = &pictures;
    s.clock = &clock;
    s.beep = &beep;
    s.busy = &busy;
    s.random = &random;
    return s;
}

} // namespace pagewick::fakes
