#pragma once
// The blocks the edit control's viewport shows, top down, each with its number and its place in
// viewport coordinates. The control answers "where is this block" by walking from the top block
// each time; the walk here takes one step per block, so drawing beside a full screen of lines
// costs one pass over them.

#include "editor/exacttextedit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

namespace pagewick {

class ShownBlocks {
public:
    explicit ShownBlocks(const ExactTextEdit& edit)
        : m_layout(edit.document()->documentLayout()), m_block(edit.firstShownBlock())
    {
        if (m_block.isValid()) {
            m_number = m_block.blockNumber();
            m_place = edit.blockPlace(m_block);
        }
    }

    bool atEnd() const { return !m_block.isValid(); }
    const QTextBlock& block() const { return m_block; }
    int number() const { return m_number; }
    // An empty rectangle for a block that is hidden.
    const QRectF& place() const { return m_place; }

    void next()
    {
        const qreal top = m_place.bottom();
        m_block = m_block.next();
        ++m_number;
        if (m_block.isValid()) {
            const QRectF size = m_layout->blockBoundingRect(m_block);
            m_place = QRectF(m_place.left(), top, size.width(), size.height());
        }
    }

private:
    QAbstractTextDocumentLayout* m_layout;
    QTextBlock m_block;
    int m_number = 0;
    QRectF m_place;
};

} // namespace pagewick
