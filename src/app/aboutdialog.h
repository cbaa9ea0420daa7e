#pragma once
// The About window: the program's picture, title, version and maker with the maker's web
// address, closed by OK (a click, Enter or Esc).

#include <QDialog>

namespace pagewick {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace pagewick
