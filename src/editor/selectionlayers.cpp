/*
 * Rebuilds the control's whole selection list from every layer, in layer order, whenever one layer
 * changes.
 */
#include "selectionlayers.h"

#include <QPlainTextEdit>

namespace pagewick {

void SelectionLayers::setLayer(Layer layer, QList<QTextEdit::ExtraSelection> selections)
{
    auto& slot = m_layers[static_cast<std::size_t>(layer)];
    // Clearing a layer that is already empty changes nothing, so the control is left alone.
    if (slot.isEmpty() && selections.isEmpty())
        return;
    slot = std::move(selections);
    QList<QTextEdit::ExtraSelection> all;
    for (const auto& each : m_layers)
        all += each;
    m_edit->setExtraSelections(all);
}

} // namespace pagewick
