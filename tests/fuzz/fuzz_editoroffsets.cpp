// The edit control's mapping between document offsets and its own positions: any text comes
// back exactly, every caret offset set reads back the same (an offset between the two
// characters of a CR LF stands at the line's end), and edits at any range leave the text
// a plain string model would have.
#include "editor/exacttextedit.h"
#include "fuzzinput.h"

#include <QApplication>

using namespace pagewick;

namespace {

// One application and one control for the whole run, taken down at exit so that the font
// caches they hold are given back (the leak checker counts them otherwise).
struct Session {
    static inline int argc = 1;
    static inline char name[] = "fuzz_editoroffsets";
    static inline char* argv[] = {name, nullptr};

    Session()
        : app((qputenv("QT_QPA_PLATFORM", "offscreen"), argc), argv)
    {
    }

    QApplication app;
    ExactTextEdit edit;
};

ExactTextEdit& control()
{
    static Session session;
    return session.edit;
}

bool insideCrLf(const QString& text, qsizetype k)
{
    return k > 0 && k < text.size() && text[k - 1] == u'\r' && text[k] == u'\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    QString model = in.text(6000);
    ExactTextEdit* edit = &control();
    edit->setWholeText(model);
    if (edit->wholeText() != model || edit->textFromBlocks() != model)
        fuzz::fail("the text did not come back exactly");

    for (qsizetype k = 0; k <= model.size(); ++k) {
        edit->setCaretPosition(int(k));
        const qsizetype back = edit->caretPosition();
        if (back != k && !(insideCrLf(model, k) && back == k - 1))
            fuzz::fail("an offset did not map back to itself");
    }

    for (int step = 0; step < 8; ++step) {
        const qsizetype a = in.byte() % (model.size() + 1);
        const qsizetype b = in.byte() % (model.size() + 1);
        const QString piece = in.text(6);
        edit->selectRange(int(std::min(a, b)), int(std::max(a, b)));
        const qsizetype s = edit->selectionStartOffset();
        const qsizetype e = edit->selectionEndOffset();
        if (s < 0 || e < s || e > model.size())
            fuzz::fail("the selection fell outside the text");
        if (edit->selectedExactText() != model.mid(s, e - s))
            fuzz::fail("the selected text is not the text between its offsets");
        edit->setSelectedExactText(piece);
        model.replace(s, e - s, piece);
        if (edit->wholeText() != model || edit->textFromBlocks() != model)
            fuzz::fail("an edit left another text than the model's");
        if (edit->caretPosition() != s + piece.size()
            && !(insideCrLf(model, s + piece.size())
                 && edit->caretPosition() == s + piece.size() - 1))
            fuzz::fail("the caret is not after the written text");
    }
    return 0;
}
