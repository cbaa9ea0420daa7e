/*
 * Builds the table maker's controls, switches between the whole-table mode and the cell-attribute
 * mode, checks the row and cell counts, and turns the form into markup. The constructor builds
 * every control, then runs updateMode and hides the span boxes, so the dialog opens in the state
 * the checked "New table" option calls for. Each frame has a Background block that pairs a colour
 * list with a picture box and shows only the one its option chooses. The row and cell boxes are
 * checked at two points. A deferred warning fires when focus leaves one holding a count that is
 * not positive, and checkedTableFields refuses to build until both counts pass.
 */
#include "markup/ui/tabledialog.h"

#include "markup/filepicker.h"
#include "markup/ui/dialogparts.h"
#include "platform/qt/showncolour.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pagewick {

namespace {

const QColor kTableColour(253, 53, 18);
const QColor kCaptionRed(255, 0, 0);

// Used both as the caption label's text and as the cell option's accessible name, since that
// option is made without any text of its own.
const QString kCellModeCaption = QStringLiteral(
    "If you don't know how to manage your cells then select this area,but before you get "
    "started exit this dialog , click the <td> tag before the > (greater then) sign , then "
    "click the table maker button and select this option.");

void paintRed(QWidget* widget)
{
    // The designed colour goes through shownColour against the palette's window and window-text
    // colours, so it stays readable when the desktop palette is dark.
    QPalette palette = widget->palette();
    const QColor red = shownColour(kCaptionRed, palette, QPalette::Window, QPalette::WindowText);
    // Both text roles get the colour, so it holds whichever of them the widget draws its caption
    // with.
    palette.setColor(QPalette::WindowText, red);
    palette.setColor(QPalette::ButtonText, red);
    widget->setPalette(palette);
}

QLineEdit* makeBox(const char* name, const QString& text)
{
    auto* box = named<QLineEdit>(name, text);
    // The width is capped at twelve '0' advances so the narrow boxes leave room in the grid; with
    // an 8-pixel digit a box is at most 96 pixels wide.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    return box;
}

} // namespace

TableDialog::TableDialog(const Services& services, MarkupTarget& target, QWidget* parent)
    : MarkupDialog(QStringLiteral("tableDialog"), QStringLiteral("Table maker"), target,
                   kTableColour, parent),
      m_services(services)
{
    // updateMode needs every control built, because it enables or disables each one by pointer.
    buildControls();
    updateMode();
    // The span boxes start hidden; ticking Colspan or Rowspan shows them through the toggled
    // connections made in buildControls.
    m_colspanEdit->setVisible(false);
    m_rowspanEdit->setVisible(false);
    holdNaturalSize();
}

void TableDialog::buildControls()
{
    // Default-made fields supply every starting value, so the form opens on the fields' own
    // defaults.
    const TableFields table;
    const CellFields cell;

    // Mode: the cell option's caption is a long instruction, so it sits in a word-wrapped
    // label beside its option; clicking the label chooses the option.
    m_newTableOption = named<QRadioButton>("newTableOption", QStringLiteral("New table"));
    // updateMode reads this check to decide which frame is in use, so it must be set before the
    // constructor calls updateMode.
    m_newTableOption->setChecked(true);
    m_cellModeOption = named<QRadioButton>("cellModeOption");
    m_cellModeOption->setAccessibleName(kCellModeCaption);
    m_cellModeCaption = named<QLabel>("cellModeCaption", kCellModeCaption);
    m_cellModeCaption->setTextFormat(Qt::PlainText);
    m_cellModeCaption->setWordWrap(true);
    // eventFilter turns a mouse release on this caption into a click on the cell option.
    m_cellModeCaption->installEventFilter(this);
    paintRed(m_newTableOption);
    paintRed(m_cellModeCaption);
    // The group makes the two mode options exclusive of each other.
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(m_newTableOption);
    modeGroup->addButton(m_cellModeOption);

    // Table
    m_tableFrame = named<QGroupBox>("tableFrame", QStringLiteral("Table"));
    m_rowsLabel = named<QLabel>("rowsLabel", QStringLiteral("Rows"));
    m_cellsLabel = named<QLabel>("cellsLabel", QStringLiteral("Cells/row"));
    m_cellspacingLabel = named<QLabel>("cellspacingLabel", QStringLiteral("Cellspacing"));
    m_cellpaddingLabel = named<QLabel>("cellpaddingLabel", QStringLiteral("Cellpadding"));
    m_borderLabel = named<QLabel>("borderLabel", QStringLiteral("Border"));
    m_rowsEdit = makeBox("rowsEdit", QString::number(table.rows));
    m_cellsEdit = makeBox("cellsEdit", QString::number(table.cellsPerRow));
    m_cellspacingEdit = makeBox("cellspacingEdit", table.cellspacing);
    m_cellpaddingEdit = makeBox("cellpaddingEdit", table.cellpadding);
    m_borderEdit = makeBox("borderEdit", table.border);
    // Only the two count boxes are watched, because only their focus-out starts a check in
    // eventFilter.
    m_rowsEdit->installEventFilter(this);
    m_cellsEdit->installEventFilter(this);
    auto* tableGrid = new QGridLayout(m_tableFrame);
    const QList<QPair<QLabel*, QLineEdit*>> counts{{m_rowsLabel, m_rowsEdit},
                                                   {m_cellsLabel, m_cellsEdit},
                                                   {m_cellspacingLabel, m_cellspacingEdit},
                                                   {m_cellpaddingLabel, m_cellpaddingEdit},
                                                   {m_borderLabel, m_borderEdit}};
    // Each label goes in column 0 and its box spans columns 1 and 2, filling rows 0 to 4 in list
    // order.
    for (int row = 0; row < counts.size(); ++row) {
        tableGrid->addWidget(counts[row].first, row, 0);
        tableGrid->addWidget(counts[row].second, row, 1, 1, 2);
    }
    // The background takes rows 5 and 6, below the five count rows, so row 7 is the first free row
    // and takes the spare height.
    m_tableBackground
        = makeBackground("table", table.background, table.colour, table.image, tableGrid, 5);
    tableGrid->setRowStretch(7, 1);

    // Cell
    m_cellFrame = named<QGroupBox>("cellFrame", QStringLiteral("Cell"));
    m_alignLabel = named<QLabel>("alignLabel", QStringLiteral("Align"));
    m_valignLabel = named<QLabel>("valignLabel", QStringLiteral("Valign"));
    // The chosen entry starts at the default cell's align, and valign below it likewise.
    m_alignList = makeWordList(
        "alignList", {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")},
        cell.align);
    m_valignList = makeWordList(
        "valignList", {QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom")},
        cell.valign);
    m_colspanCheck = named<QCheckBox>("colspanCheck", QStringLiteral("Colspan"));
    m_colspanEdit = makeBox("colspanEdit", cell.colspan);
    m_rowspanCheck = named<QCheckBox>("rowspanCheck", QStringLiteral("Rowspan"));
    m_rowspanEdit = makeBox("rowspanEdit", cell.rowspan);
    auto* cellGrid = new QGridLayout(m_cellFrame);
    cellGrid->addWidget(m_alignLabel, 0, 0);
    cellGrid->addWidget(m_alignList, 0, 1, 1, 2);
    cellGrid->addWidget(m_valignLabel, 1, 0);
    cellGrid->addWidget(m_valignList, 1, 1, 1, 2);
    // The cell background takes rows 2 and 3, between valign in row 1 and the span rows 4 and 5;
    // row 6 then takes the spare height.
    m_cellBackground
        = makeBackground("cell", cell.background, cell.colour, cell.image, cellGrid, 2);
    cellGrid->addWidget(m_colspanCheck, 4, 0);
    cellGrid->addWidget(m_colspanEdit, 4, 1, 1, 2);
    cellGrid->addWidget(m_rowspanCheck, 5, 0);
    cellGrid->addWidget(m_rowspanEdit, 5, 1, 1, 2);
    cellGrid->setRowStretch(6, 1);

    keepPlaceWhenHidden(m_colspanEdit);
    keepPlaceWhenHidden(m_rowspanEdit);

    const ReadyCancelRow buttons = readyCancelRow();
    // Kept so runPendingCheck can tell that focus went to Cancel and skip the warning.
    m_cancelButton = buttons.cancel;

    auto* cellModeRow = new QHBoxLayout;
    cellModeRow->addWidget(m_cellModeOption, 0, Qt::AlignTop);
    cellModeRow->addWidget(m_cellModeCaption, 1);
    auto* frames = new QHBoxLayout;
    frames->addWidget(m_tableFrame);
    frames->addWidget(m_cellFrame);
    auto* root = new QVBoxLayout(this);
    root->addWidget(m_newTableOption);
    root->addLayout(cellModeRow);
    root->addLayout(frames);
    root->addLayout(buttons.layout);

    // Only the new-table option is connected, because in an exclusive group it also emits
    // toggled(false) when the cell option takes the check, so one slot covers both directions.
    connect(m_newTableOption, &QRadioButton::toggled, this, &TableDialog::updateMode);
    // Each span check box shows or hides its own box directly, with no slot of the dialog in
    // between.
    connect(m_colspanCheck, &QCheckBox::toggled, m_colspanEdit, &QLineEdit::setVisible);
    connect(m_rowspanCheck, &QCheckBox::toggled, m_rowspanEdit, &QLineEdit::setVisible);
}

// The frame in use is enabled, the other disabled, each with every control it holds;
// what is shown or hidden stays as it was.
void TableDialog::updateMode()
{
    // runPendingCheck and eventFilter read isEnabled, so a check queued before the user switches
    // modes, or a click on the caption while the cell frame is off, is dropped.
    const bool newTable = m_newTableOption->isChecked();
    const QList<QWidget*> tableControls
        = QList<QWidget*>{m_tableFrame,       m_rowsLabel,       m_cellsLabel, m_cellspacingLabel,
                          m_cellpaddingLabel, m_borderLabel,     m_rowsEdit,   m_cellsEdit,
                          m_cellspacingEdit,  m_cellpaddingEdit, m_borderEdit}
        + m_tableBackground.controls();
    const QList<QWidget*> cellControls
        = QList<QWidget*>{m_cellFrame, m_alignLabel, m_valignLabel, m_colspanCheck, m_rowspanCheck,
                          m_alignList, m_valignList, m_colspanEdit, m_rowspanEdit}
        + m_cellBackground.controls();
    for (QWidget* w : tableControls)
        w->setEnabled(newTable);
    for (QWidget* w : cellControls)
        w->setEnabled(!newTable);
}

TableDialog::Background TableDialog::makeBackground(const char* frame, TableBackground kind,
                                                    const QString& colour, const QString& image,
                                                    QGridLayout* grid, int row)
{
    // Object names are the frame name followed by the part, so "table" and "ColourOption" give
    // "tableColourOption".
    const auto name = [frame](const char* part) { return QByteArray(frame) + part; };
    Background b;
    b.colourOption
        = named<QRadioButton>(name("ColourOption").constData(), QStringLiteral("BGColor"));
    b.imageOption = named<QRadioButton>(name("ImageOption").constData(), QStringLiteral("BGImage"));
    (kind == TableBackground::Colour ? b.colourOption : b.imageOption)->setChecked(true);
    b.colourList = makeColourList(name("ColourList").constData(), colour);
    b.imageEdit = named<QLineEdit>(name("ImageEdit").constData(), image);
    b.imageButton
        = makePickerButton(name("ImageButton").constData(),
                           QStringLiteral("Choose the %1's picture").arg(QLatin1String(frame)));
    // Each background has its own group, so its two options exclude only each other and not the
    // mode options or the other frame's pair.
    auto* group = new QButtonGroup(this);
    group->addButton(b.colourOption);
    group->addButton(b.imageOption);
    grid->addWidget(b.colourOption, row, 0);
    grid->addWidget(b.colourList, row, 1, 1, 2);
    grid->addWidget(b.imageOption, row + 1, 0);
    grid->addWidget(b.imageEdit, row + 1, 1);
    grid->addWidget(b.imageButton, row + 1, 2);
    const QList<QWidget*> shownOrHidden{b.colourList, b.imageEdit, b.imageButton};
    for (QWidget* w : shownOrHidden)
        keepPlaceWhenHidden(w);
    // This runs once for the starting option and afterwards on each toggle of the colour option.
    // The lambda holds a copy of b, which works because b holds only widget pointers.
    b.showChosen();
    connect(b.colourOption, &QRadioButton::toggled, this, [b] { b.showChosen(); });
    // The chosen path goes in as it is, without a "file:" prefix.
    connect(b.imageButton, &QPushButton::clicked, this, [this, edit = b.imageEdit] {
        // A cancelled picker gives nothing and leaves the box as it was.
        if (const std::optional<QString> path = pickFile(m_services, picturePicker()))
            edit->setText(*path);
    });
    return b;
}

QList<QWidget*> TableDialog::Background::controls() const
{
    // updateMode uses this list to enable or disable a frame's background together with the rest
    // of that frame.
    return {colourOption, imageOption, colourList, imageEdit, imageButton};
}

TableBackground TableDialog::Background::kind() const
{
    // The result turns on the picture option alone, and any other state counts as Colour.
    return imageOption->isChecked() ? TableBackground::Image : TableBackground::Colour;
}

void TableDialog::Background::showChosen() const
{
    // Only the colour option is read; with the two options in one group, an unchecked colour
    // option means the picture is chosen.
    const bool colour = colourOption->isChecked();
    colourList->setVisible(colour);
    imageEdit->setVisible(!colour);
    imageButton->setVisible(!colour);
}

bool TableDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The caption's click is taken only while the cell option is enabled. It is consumed, and
    // focus moves to the option as a direct click would give it.
    if (watched == m_cellModeCaption && event->type() == QEvent::MouseButtonRelease
        && m_cellModeOption->isEnabled()) {
        m_cellModeOption->click();
        m_cellModeOption->setFocus(Qt::MouseFocusReason);
        return true;
    }
    // The focus-out is not consumed; it still reaches MarkupDialog's filter, and the box loses
    // focus as usual.
    if ((watched == m_rowsEdit || watched == m_cellsEdit) && event->type() == QEvent::FocusOut) {
        // Leaving the window (another program, a popup, our own warning) is not leaving
        // the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // m_holdingFocus is raised only inside warn while it moves focus back to a box, so the
        // focus-out that move causes in the other count box starts no second check.
        if (!m_holdingFocus && reason != Qt::ActiveWindowFocusReason
            && reason != Qt::PopupFocusReason)
            leaveCountBox(static_cast<QLineEdit*>(watched));
    }
    return MarkupDialog::eventFilter(watched, event);
}

void TableDialog::leaveCountBox(QLineEdit* box)
{
    // A valid count needs nothing. Otherwise only one box waits at a time, so leaving a second bad
    // box before the queued call runs replaces the first.
    if (countIsPositive(box))
        return;
    m_pendingCheck = box;
    QTimer::singleShot(0, this, &TableDialog::runPendingCheck);
}

void TableDialog::runPendingCheck()
{
    // Taking the box and clearing the pointer together makes each queued call check at most once;
    // warn and done also clear the pointer, which turns a queued call into a no-op.
    QLineEdit* box = std::exchange(m_pendingCheck, nullptr);
    // Ready or Cancel may have come first, or the frame gone out of use meanwhile. Going to
    // Cancel is no reason to complain about a value that is about to be dropped.
    if (!box || !isVisible() || !box->isEnabled() || box->hasFocus() || m_cancelButton->hasFocus()
        || countIsPositive(box))
        return;
    // The message names the box it came from, rows or else cells.
    warn(box,
         box == m_rowsEdit ? QStringLiteral("Rows: Please enter a positive number.")
                           : QStringLiteral("Cells: Please enter a positive number."));
}

bool TableDialog::countIsPositive(QLineEdit* box) const
{
    return leadingNumber(box->text()) > 0;
}

void TableDialog::warn(QLineEdit* box, const QString& text)
{
    // Clearing any pending check keeps the same complaint from being shown a second time by the
    // queued call.
    m_pendingCheck = nullptr;
    m_services.messages->show(text, QStringLiteral("Warning !"), MsgButtons::Ok,
                              MsgIcon::Exclamation);
    // The flag is up only for the focus move, so eventFilter ignores the focus-out that move
    // causes.
    m_holdingFocus = true;
    box->setFocus(Qt::OtherFocusReason);
    m_holdingFocus = false;
}

// The counts as the builder takes them, or nothing after telling the user why not: a count
// that is not positive or not a 16-bit whole number, or a table too large to write.
std::optional<TableFields> TableDialog::checkedTableFields()
{
    // Rows are checked before cells. The first box that is not positive, or not a whole 16-bit
    // number, gets the same positive-number warning and the focus, and nothing is built.
    TableFields f;
    const QList<std::tuple<QLineEdit*, int*, QString>> counts{
        {m_rowsEdit, &f.rows, QStringLiteral("Rows: Please enter a positive number.")},
        {m_cellsEdit, &f.cellsPerRow, QStringLiteral("Cells: Please enter a positive number.")}};
    for (const auto& [box, count, warning] : counts) {
        const std::optional<qint16> number = wholeNumber16(box->text());
        if (!countIsPositive(box) || !number) {
            warn(box, warning);
            return std::nullopt;
        }
        *count = *number;
    }
    // tableFits judges both counts together; when it refuses, the warning goes to the rows box.
    if (!tableFits(f.rows, f.cellsPerRow)) {
        warn(m_rowsEdit, kTooManyCellsText);
        return std::nullopt;
    }
    // Spacing, padding, border and the background go in as typed, without checks.
    f.cellspacing = m_cellspacingEdit->text();
    f.cellpadding = m_cellpaddingEdit->text();
    f.border = m_borderEdit->text();
    f.background = m_tableBackground.kind();
    f.colour = m_tableBackground.colourList->currentText();
    f.image = m_tableBackground.imageEdit->text();
    return f;
}

CellFields TableDialog::cellFields() const
{
    // These values are read as shown, with no checks; the span texts are read even when their
    // check boxes are off, and each check box is passed beside its text.
    CellFields f;
    f.align = m_alignList->currentText();
    f.valign = m_valignList->currentText();
    f.background = m_cellBackground.kind();
    f.colour = m_cellBackground.colourList->currentText();
    f.image = m_cellBackground.imageEdit->text();
    f.colspanOn = m_colspanCheck->isChecked();
    f.colspan = m_colspanEdit->text();
    f.rowspanOn = m_rowspanCheck->isChecked();
    f.rowspan = m_rowspanEdit->text();
    return f;
}

std::optional<QString> TableDialog::markup()
{
    // The cell option cannot fail, because its attributes are built from the fields as they stand.
    if (!m_newTableOption->isChecked())
        return buildCellAttributes(cellFields());
    const std::optional<TableFields> fields = checkedTableFields();
    // A table that fails its checks gives nothing, after the user has already been warned.
    if (!fields)
        return std::nullopt;
    return buildTable(*fields);
}

void TableDialog::done(int result)
{
    // Dropping the queued check first means no warning can appear for a dialog that is closing.
    m_pendingCheck = nullptr;
    MarkupDialog::done(result);
}

} // namespace pagewick
