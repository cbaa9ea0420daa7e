/*
 * Tests PageChecker, which checks a page some time after the last edit it is told of, runs checks
 * away from the caller, and moves a late result through the edits made since. The Page helper owns
 * the text: it hands the checker read callbacks through access(), and each edit or replace changes
 * the text first and then tells the checker. Tests spin the Qt event loop with waitUntil until the
 * checker reports a status, then compare what it shows with a direct checkPage() of the current
 * text. The last test covers a page longer than the automatic limit, which the checker leaves
 * until checkNow() is called.
 */
#include "validator/pagechecker.h"

#include "text/textchanges.h"

#include "support/qtprinters.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

using namespace std::chrono_literals;

// Creates one QCoreApplication the first time it is called, and only when none exists yet, so
// every test can run the event loop. argc and argv are static because QCoreApplication keeps
// references to them for as long as it lives.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "unit_validator";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app
        = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// A page the checker reads, edited as a view would edit it and tell the checker.
class Page {
public:
    explicit Page(QString text) : m_text(std::move(text)) { }

    // Each callback reads m_text through this when it is called, so the checker always sees the
    // current text and never a copy. The Page must outlive any checker given these callbacks.
    PageAccess access()
    {
        return {[this] { return m_text; }, [this] { return m_text.size(); },
                [this](qsizetype i) { return m_text[i]; }};
    }
    const QString& text() const { return m_text; }

    // The removed text is read with mid() before replace() runs, so the recorded change holds the
    // old characters. The checker is told only after m_text already holds the new text, as it
    // would be after an edit in a view.
    void edit(PageChecker& checker, qsizetype pos, qsizetype length, const QString& inserted)
    {
        TextChanges changes;
        changes.record(pos, m_text.mid(pos, length), inserted);
        m_text.replace(pos, length, inserted);
        checker.noteChanges(changes);
    }
    // Tells the checker that the whole text changed, without recording any edit it could move
    // problems through.
    void replace(PageChecker& checker, QString text)
    {
        m_text = std::move(text);
        checker.textReplaced();
    }

private:
    QString m_text;
};

// Runs events until done() holds, or five seconds pass.
template <typename Done> bool waitUntil(Done done)
{
    // Waits up to 20 ms per round for events, so the loop sleeps instead of spinning. done() is
    // checked once more after the loop, so a timeout returns false even if the condition held at
    // some moment in between.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

bool waitFor(const PageChecker& checker, PageChecker::Status status)
{
    return waitUntil([&] { return checker.status() == status; });
}

// Every problem shown stands where a fresh count of the text puts it, on a tag.
void expectOnTags(const QList<Problem>& problems, const QString& text, const char* when)
{
    for (const Problem& p : problems) {
        ASSERT_TRUE(p.hasPlace()) << when;
        const QString range = text.mid(p.offset, p.length);
        EXPECT_TRUE(range.startsWith(u'<') && range.endsWith(u'>'))
            << when << ": " << p.message.toStdString() << " on \"" << range.toStdString() << '"';
        const QStringView before = QStringView(text).first(p.offset);
        // The line starts just past the last CR or LF before the problem, whichever comes later.
        // lastIndexOf gives -1 when neither exists, so on the first line lineStart is 0. For
        // example, "a\r\n<p>" with offset 3 gives max(1, 2) + 1 = 3, and the expected column is 1.
        const qsizetype lineStart
            = std::max(before.lastIndexOf(u'\n'), before.lastIndexOf(u'\r')) + 1;
        EXPECT_EQ(p.column, p.offset - lineStart + 1) << when;
    }
}

// Reduces problems to offset and message pairs, so two results can be compared without regard to
// the other fields.
QList<std::pair<qsizetype, QString>> placesAndMessages(const QList<Problem>& problems)
{
    QList<std::pair<qsizetype, QString>> out;
    for (const Problem& p : problems)
        out.append({p.offset, p.message});
    return out;
}

const QString kPage = QStringLiteral("<!DOCTYPE html>\r\n<html><head><title>t</title></head>"
                                     "<body>\r\n<p>one <foo>x</foo></p>\r\n"
                                     "<p>two <bar>y</bar></p>\r\n</body></html>\r\n");

TEST(PageChecker, ChecksThePageAfterAPauseInTyping)
{
    ensureApplication();
    Page page(kPage);
    // A 10 ms pause, so the first check starts soon after construction without being asked for.
    PageChecker checker(page.access(), nullptr, 10ms);
    QList<PageChecker::Status> statuses;
    QObject::connect(&checker, &PageChecker::statusChanged,
                     [&](PageChecker::Status s) { statuses.append(s); });
    ASSERT_TRUE(waitFor(checker, PageChecker::Status::Current));
    EXPECT_EQ(placesAndMessages(checker.problems()),
              placesAndMessages(checkPage(page.text(), {}, 0).problems));
    EXPECT_FALSE(checker.problems().isEmpty());

    statuses.clear();
    // Replaces "two" with "2". The status must turn Waiting at once, before any event runs, and
    // must pass through Checking on its way back to Current.
    page.edit(checker, page.text().indexOf(QStringLiteral("two")), 3, QStringLiteral("2"));
    EXPECT_EQ(checker.status(), PageChecker::Status::Waiting);
    ASSERT_TRUE(waitFor(checker, PageChecker::Status::Current));
    EXPECT_TRUE(statuses.contains(PageChecker::Status::Checking));
    EXPECT_EQ(placesAndMessages(checker.problems()),
              placesAndMessages(checkPage(page.text(), {}, 0).problems));
}

TEST(PageChecker, AResultThatComesAfterMoreTypingStandsOnItsTagsOrGoes)
{
    ensureApplication();
    Page page(kPage);
    // With a one-hour pause, the only check that runs is the one started by checkNow().
    PageChecker checker(page.access(), nullptr, 1h); // no check but the one asked for
    checker.setOptions({true, false, {}});
    QList<QList<Problem>> shown;
    QObject::connect(&checker, &PageChecker::problemsChanged,
                     [&] { shown.append(checker.problems()); });

    checker.checkNow();
    // Typed before the result is back: a line above every problem, and one into <bar>.
    page.edit(checker, 0, 0, QStringLiteral("<!-- new -->\n"));
    // Inserts "x" inside "<bar>", so a problem on that tag is touched by the edit and must be
    // dropped, not moved.
    page.edit(checker, page.text().indexOf(QStringLiteral("<bar>")) + 2, 0, QStringLiteral("x"));
    ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }));
    // The result came in after the edits, so the checker still waits to check the text that is
    // there now.
    EXPECT_EQ(checker.status(), PageChecker::Status::Waiting);
    const QList<Problem>& arrived = shown.last();
    expectOnTags(arrived, page.text(), "moved result");
    QStringList messages;
    for (const Problem& p : arrived)
        messages << p.message;
    EXPECT_TRUE(messages.contains(QStringLiteral("<foo> is not recognized!")));
    EXPECT_FALSE(messages.contains(QStringLiteral("<bar> is not recognized!")));
    for (const Problem& p : arrived) {
        if (p.message.contains(QStringLiteral("<foo>"))) {
            EXPECT_EQ(p.line, 4); // one line down
        }
    }
}

TEST(PageChecker, AResultOfAnotherTextIsNeverShown)
{
    ensureApplication();
    Page page(kPage);
    PageChecker checker(page.access(), nullptr, 10ms);
    checker.setOptions({false, true, {}});
    bool onlyTags = true;
    QObject::connect(&checker, &PageChecker::problemsChanged, [&] {
        for (const Problem& p : checker.problems())
            onlyTags = onlyTags && page.text().mid(p.offset, p.length).startsWith(u'<');
    });
    page.replace(checker, QStringLiteral("<div><span>x</div>"));
    checker.checkNow();
    // Replaced again while that check runs: its result must not land on this text.
    page.replace(checker, QStringLiteral("plain words, no tags at all\r\nbut </b> here"));
    ASSERT_TRUE(waitFor(checker, PageChecker::Status::Current));
    EXPECT_TRUE(onlyTags);
    ASSERT_EQ(checker.problems().size(), 1);
    EXPECT_EQ(checker.problems()[0].message, QStringLiteral("</b> closes nothing"));
    EXPECT_EQ(checker.problems()[0].line, 2);
}

TEST(PageChecker, ALongPageWaitsToBeAskedFor)
{
    ensureApplication();
    Page page(kPage);
    PageChecker checker(page.access(), nullptr, 10ms);
    // The limit is one character below the page size, so the page counts as long.
    checker.setAutomaticLimit(page.text().size() - 1);
    ASSERT_TRUE(waitFor(checker, PageChecker::Status::OnDemand));
    // A long page is not checked on its own: no problems are shown until checkNow().
    EXPECT_TRUE(checker.problems().isEmpty());
    checker.checkNow();
    ASSERT_TRUE(waitFor(checker, PageChecker::Status::Current));
    EXPECT_FALSE(checker.problems().isEmpty());
}

} // namespace
} // namespace pagewick
