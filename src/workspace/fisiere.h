#pragma once
#include <QString>

namespace pagewick {

// One workspace slot: a document record.
class fisiere {
public:
    bool util() const { return m_util; }           // the slot holds an open document
    void setUtil(bool v) { m_util = v; }
    bool schimbat() const { return m_schimbat; }   // changed since loaded, created or saved
    void setSchimbat(bool v) { m_schimbat = v; }
    const QString& numele() const { return m_numele; }   // full path, or a default name
    void setNumele(const QString& v) { m_numele = v; }
    const QString& continut() const { return m_continut; } // the stored text
    void setContinut(const QString& v) { m_continut = v; }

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
        *this = fisiere();
        m_numele = m_continut = QStringLiteral(" ");
    }

private:
    bool m_util = false;
    bool m_schimbat = false;
    QString m_numele;
    QString m_continut;
    bool m_utf8 = false;
    bool m_bom = false;
    bool m_written = false;
};

} // namespace pagewick
