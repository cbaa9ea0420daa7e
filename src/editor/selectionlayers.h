#pragma once
// The edit control's extra selections, composed from layers: each feature that marks text
// (the problems found, misspelt words, matching brackets and tags) owns a layer
// and sets only that, and the control shows them all, later layers drawn over earlier ones.
// Nothing else calls setExtraSelections().

#include <QList>
#include <QTextEdit>

#include <array>

class QPlainTextEdit;

namespace pagewick {

class SelectionLayers {
public:
    // In the order they are drawn.
    // Problems and Spelling underline what the checks found; Matching, drawn last, keeps its
    // background over them.
    enum class Layer { Problems, Spelling, Matching, Count };

    explicit SelectionLayers(QPlainTextEdit* edit) : m_edit(edit) { }

    void setLayer(Layer layer, QList<QTextEdit::ExtraSelection> selections);
    const QList<QTextEdit::ExtraSelection>& layer(Layer layer) const
    {
        return m_layers[static_cast<std::size_t>(layer)];
    }

private:
    QPlainTextEdit* m_edit;
    std::array<QList<QTextEdit::ExtraSelection>, static_cast<std::size_t>(Layer::Count)> m_layers;
};

} // namespace pagewick
