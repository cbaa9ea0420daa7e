#include "markup/ui/specialcharacterdialog.h"

#include "editor/markuptarget.h"
#include "markup/specialcharacters.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

// The picture buttons' faces are compiled into this static library; the call keeps the
// linker from dropping them.
static void initDialogIcons()
{
    Q_INIT_RESOURCE(dialogicons);
}

namespace pagewick {

namespace {

const QColor kLightYellow(255, 255, 192);
const QColor kBlue(0, 0, 255);

QPushButton* pictureButton(const char* name, const QString& tooltip, const QString& icon)
{
    auto* button = named<QPushButton>(name);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    return button;
}

// Large blue characters on light yellow, in the box and in its drop-down list alike.
void paintCharacterList(QComboBox* list)
{
    QFont big = list->font();
    big.setPointSizeF(big.pointSizeF() * 2.5);
    big.setBold(true);
    list->setFont(big);
    list->view()->setFont(big);
    QPalette palette = list->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(role, kLightYellow);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, kBlue);
    list->setPalette(palette);
    list->view()->setPalette(palette);
    list->setMinimumContentsLength(2);
}

} // namespace

SpecialCharacterDialog::SpecialCharacterDialog(MarkupTarget& target, QWidget* parent)
    : FixedDialog(QStringLiteral("specialCharacterDialog"), QStringLiteral("Characters"), parent),
      m_target(target)
{
    initDialogIcons();
    m_characterList = named<QComboBox>("characterList");
    for (const SpecialCharacter& row : specialCharacters())
        m_characterList->addItem(row.shown);
    m_characterList->setMaxVisibleItems(12);
    m_characterList->setCurrentIndex(0);
    paintCharacterList(m_characterList);

    auto* readyButton = pictureButton("readyButton", QStringLiteral("Ready"),
                                      QStringLiteral(":/dialogs/ready.svg"));
    auto* cancelButton = pictureButton("cancelButton", QStringLiteral("Cancel"),
                                       QStringLiteral(":/dialogs/cancel.svg"));
    readyButton->setDefault(true);
    connect(readyButton, &QPushButton::clicked, this, &SpecialCharacterDialog::ready);
    connect(cancelButton, &QPushButton::clicked, this, &SpecialCharacterDialog::reject);

    auto* root = new QHBoxLayout(this);
    root->addWidget(m_characterList);
    root->addWidget(readyButton);
    root->addWidget(cancelButton);
    holdNaturalSize();
    m_characterList->setFocus();
}

// The entity goes in as if typed: no colour of its own and no snapshot. The dialog stays
// open, so the next entity follows this one, and the list takes the keys again.
void SpecialCharacterDialog::ready()
{
    m_target.writeSelection(entityForRow(m_characterList->currentIndex() + 1));
    m_characterList->setFocus();
}

} // namespace pagewick
