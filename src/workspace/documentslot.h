#pragma once
#include <QString>

namespace pagewick {

// One workspace slot: a document record.
class DocumentSlot {
public:
    bool inUse() const { return m_inUse; } // the slot holds an open document
    void setInUse(bool v) { m_inUse = v; }
    bool changed() const { return m_changed; } // changed since loaded, created or saved
    void setChanged(bool v) { m_changed = v; }
    const QString& name() const { return m_name; } // full path, or a default name
    void setName(const QString& v) { m_name = v; }
    // The stored text. While the slot is shown the editor holds the live text: the stored copy
    // is let go at the first edit, and stored again whenever the workspace stores the editor's.
    const QString& text() const { return m_text; }
    void setText(const QString& v) { m_text = v; }

    // How the stored text goes back to disk; remembered from the read.
    bool utf8() const { return m_utf8; }
    void setUtf8(bool v) { m_utf8 = v; }
    bool bom() const { return m_bom; }
    void setBom(bool v) { m_bom = v; }
    // Set once this run has written the file under its current name.
    bool writtenThisRun() const { return m_written; }
    void setWrittenThisRun(bool v) { m_written = v; }

    // A closed slot: not in use, name and text a single blank.
    void close()
    {
        *this = DocumentSlot();
        m_name = m_text = QStringLiteral(" ");
    }

private:
    bool m_inUse = false;
    bool m_changed = false;
    QString m_name;
    QString m_text;
    bool m_utf8 = false;
    bool m_bom = false;
    bool m_written = false;
};

} // namespace pagewick
