/*
 * Collects a text, a paragraph kind, an alignment and a colour, and hands them to buildParagraph
 * as a ParagraphFields. Every control starts from a default-constructed ParagraphFields, so the
 * dialog opens with the builder's own defaults. The Simple option's toggled signal drives
 * showKindChoice, which shows the alignment only for simple paragraphs. markup() reads every
 * control, the hidden alignment included.
 */
#include "markup/ui/paragraphdialog.h"

#include "markup/basictags.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pagewick {

namespace {
const QColor kParagraphColour(6, 109, 152);
} // namespace

ParagraphDialog::ParagraphDialog(MarkupTarget& target, QWidget* parent)
    : MarkupDialog(QStringLiteral("paragraphDialog"), QStringLiteral("Paragraph"), target,
                   kParagraphColour, parent)
{
    const ParagraphFields defaults;
    m_paragraphEdit = named<QPlainTextEdit>("paragraphEdit", defaults.text);
    m_paragraphEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_paragraphEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_paragraphEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of typing a tab into the paragraph.
    m_paragraphEdit->setTabChangesFocus(true);
    m_paragraphEdit->setAccessibleName(QStringLiteral("Paragraph"));
    // The box is ten lines tall whatever the font: with a line spacing of 16 pixels it is 160
    // pixels high.
    m_paragraphEdit->setFixedHeight(m_paragraphEdit->fontMetrics().lineSpacing() * 10);

    auto* typeFrame = named<QGroupBox>("typeFrame", QStringLiteral("Paragraph type"));
    m_simpleOption = named<QRadioButton>("simpleOption", QStringLiteral("Simple"));
    m_preformattedOption
        = named<QRadioButton>("preformattedOption", QStringLiteral("Preformatted"));
    (defaults.kind == ParagraphKind::Simple ? m_simpleOption : m_preformattedOption)
        ->setChecked(true);
    m_alignList = makeWordList("alignList", paragraphAlignments(), defaults.align);
    m_alignLabel = makeBuddyLabel("alignLabel", QStringLiteral("Align"), m_alignList);
    // Hidden, the alignment keeps its place, so the dialog keeps its size.
    for (QWidget* w : {static_cast<QWidget*>(m_alignLabel), static_cast<QWidget*>(m_alignList)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    auto* type = new QHBoxLayout(typeFrame);
    type->addWidget(m_simpleOption);
    type->addWidget(m_preformattedOption);
    type->addSpacing(m_alignLabel->fontMetrics().averageCharWidth() * 2);
    type->addWidget(m_alignLabel);
    type->addWidget(m_alignList);
    type->addStretch(1);

    m_colourList = makeColourList("colourList", defaults.colour);
    QGroupBox* colourFrame = makeFrame("colourFrame", QStringLiteral("Color"), m_colourList);

    // Enter types a line break into the paragraph: Ready is not the default button.
    const ReadyCancelRow buttons = readyCancelRow(false);
    // toggled fires both when Simple is checked and when it is unchecked, so this one connection
    // follows a switch in either direction.
    connect(m_simpleOption, &QRadioButton::toggled, this, &ParagraphDialog::showKindChoice);

    auto* frames = new QHBoxLayout;
    frames->addWidget(typeFrame, 1);
    frames->addWidget(colourFrame);
    auto* root = new QVBoxLayout(this);
    root->addWidget(m_paragraphEdit);
    root->addLayout(frames);
    root->addLayout(buttons.layout);
    // The default option was checked before the connection existed, so the initial visibility and
    // captions come from this explicit call.
    showKindChoice();
    holdNaturalSize();
    m_paragraphEdit->setFocus();
}

// The alignment belongs to a simple paragraph only; hiding it keeps its choice.
void ParagraphDialog::showKindChoice()
{
    const bool simple = m_simpleOption->isChecked();
    m_alignLabel->setVisible(simple);
    m_alignList->setVisible(simple);
    // Both captions are repainted, because one option has just been checked and the other
    // unchecked.
    paintOptionCaption(m_simpleOption);
    paintOptionCaption(m_preformattedOption);
}

std::optional<QString> ParagraphDialog::markup()
{
    ParagraphFields fields;
    fields.kind = m_simpleOption->isChecked() ? ParagraphKind::Simple : ParagraphKind::Preformatted;
    // The alignment is read even when hidden, so a Preformatted paragraph still passes on the last
    // alignment chosen.
    fields.align = m_alignList->currentText();
    fields.colour = m_colourList->currentText();
    fields.text = multiLineText(m_paragraphEdit);
    return buildParagraph(fields);
}

} // namespace pagewick
