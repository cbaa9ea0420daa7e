#pragma once
// The keys of indentation, each an option: Tab and Shift+Tab indent and outdent the selected
// lines (one Undo step, as every key is), Tab types spaces instead of a tab, and Enter keeps
// the leading white space of the line it breaks. With all of them off the keys type what they
// always typed.

#include "assist/indentation.h"

#include <QObject>

namespace pagewick {

class ExactTextEdit;
class TextReader;

class IndentKeys : public QObject {
    Q_OBJECT
public:
    IndentKeys(ExactTextEdit* edit, const TextReader& reader);

    void setStyle(const IndentStyle& style) { m_style = style; }
    const IndentStyle& style() const { return m_style; }
    void setTabIndentsLines(bool on) { m_tabIndents = on; }
    void setAutoIndent(bool on) { m_autoIndent = on; }

    // Tab and Shift+Tab, as the keys do with the option on.
    void indent();
    void outdent();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void apply(const LineEdits& lines);

    ExactTextEdit* m_edit;
    const TextReader& m_reader;
    IndentStyle m_style{true, 8};
    bool m_tabIndents = false;
    bool m_autoIndent = false;
};

} // namespace pagewick
