/*
 * Builds the Links dialog from a default LinkFields and, on Ready, reads its boxes into a
 * LinkFields for buildLink. Two radio options decide where the target comes from. showTargetChoice
 * shows either the list of usual targets or the custom box in one stack and repaints both
 * captions, and markup() reads the target according to the same choice.
 */
#include "markup/ui/linkdialog.h"

#include "markup/basictags.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pagewick {

namespace {

const QColor kLinkColour(92, 141, 7);

} // namespace

LinkDialog::LinkDialog(MarkupTarget& target, QWidget* parent)
    : MarkupDialog(QStringLiteral("linkDialog"), QStringLiteral("Links"), target, kLinkColour,
                   parent)
{
    const LinkFields defaults;
    m_linkTextEdit = named<QLineEdit>("linkTextEdit", defaults.linkText);
    m_anchorNameEdit = named<QLineEdit>("anchorNameEdit", defaults.anchorName);
    auto* textFrame = makeFrame("linkTextFrame", QStringLiteral("Link text"), m_linkTextEdit);
    auto* nameFrame = makeFrame("anchorNameFrame", QStringLiteral("Anchor name"), m_anchorNameEdit);

    auto* urlFrame = named<QGroupBox>("urlFrame", QStringLiteral("URL"));
    m_urlTypeList = makeWordList("urlTypeList", linkTypes(), defaults.urlType);
    m_addressEdit = named<QLineEdit>("addressEdit", defaults.address);
    // The box is at least thirty-six average characters wide, and the stretch on its column gives
    // it any spare width.
    m_addressEdit->setMinimumWidth(m_addressEdit->fontMetrics().averageCharWidth() * 36);
    auto* url = new QGridLayout(urlFrame);
    url->addWidget(makeBuddyLabel("typeLabel", QStringLiteral("Type"), m_urlTypeList), 0, 0);
    url->addWidget(makeBuddyLabel("addressLabel", QStringLiteral("Address"), m_addressEdit), 0, 1);
    url->addWidget(m_urlTypeList, 1, 0);
    url->addWidget(m_addressEdit, 1, 1);
    url->setColumnStretch(1, 1);

    auto* targetFrame = named<QGroupBox>("targetFrame", QStringLiteral("Target"));
    m_defaultsOption = named<QRadioButton>("defaultsOption", QStringLiteral("Defaults"));
    m_customOption = named<QRadioButton>("customOption", QStringLiteral("Custom"));
    // Defaults starts checked; this fires no handler, because the connection is made later.
    m_defaultsOption->setChecked(true);
    m_targetList = makeWordList("targetList", linkTargets(), defaults.target);
    m_customTargetEdit = named<QLineEdit>("customTargetEdit");
    // The list and the custom box take turns in the same place.
    m_targetStack = named<QStackedWidget>("targetStack");
    m_targetStack->addWidget(m_targetList);
    m_targetStack->addWidget(m_customTargetEdit);
    auto* note = named<QLabel>("targetNote",
                               QStringLiteral("Select a target for the link or insert one of your "
                                              "own , for simple links use _blank."));
    note->setWordWrap(true);
    paintBlueText(note);
    auto* options = new QHBoxLayout;
    options->addWidget(m_defaultsOption);
    options->addWidget(m_customOption);
    options->addStretch(1);
    auto* targetLayout = new QVBoxLayout(targetFrame);
    targetLayout->addLayout(options);
    targetLayout->addWidget(m_targetStack);
    targetLayout->addWidget(note);

    const ReadyCancelRow buttons = readyCancelRow();
    // The two options share targetFrame as their parent and are mutually exclusive, so toggling
    // Custom also toggles Defaults and this one connection covers both.
    connect(m_defaultsOption, &QRadioButton::toggled, this, &LinkDialog::showTargetChoice);

    auto* names = new QHBoxLayout;
    names->addWidget(textFrame);
    names->addWidget(nameFrame);
    auto* root = new QVBoxLayout(this);
    root->addLayout(names);
    root->addWidget(urlFrame);
    root->addWidget(targetFrame);
    root->addLayout(buttons.layout);
    // Sets the stack page and the captions for the starting choice, which no signal has done yet.
    showTargetChoice();
    holdNaturalSize();
    m_linkTextEdit->setFocus();
}

void LinkDialog::showTargetChoice()
{
    m_targetStack->setCurrentWidget(
        m_defaultsOption->isChecked() ? static_cast<QWidget*>(m_targetList) : m_customTargetEdit);
    // Both captions are repainted each time: the checked option red, the other blue.
    paintOptionCaption(m_defaultsOption);
    paintOptionCaption(m_customOption);
}

std::optional<QString> LinkDialog::markup()
{
    LinkFields fields;
    fields.anchorName = m_anchorNameEdit->text();
    fields.urlType = m_urlTypeList->currentText();
    fields.address = m_addressEdit->text();
    // The target is read from whichever control the stack shows, so the hidden list or box never
    // counts.
    fields.target
        = m_defaultsOption->isChecked() ? m_targetList->currentText() : m_customTargetEdit->text();
    fields.linkText = m_linkTextEdit->text();
    return buildLink(fields);
}

} // namespace pagewick
