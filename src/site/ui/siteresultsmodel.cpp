/*
 * Keeps the results of a run as a two-level tree model. m_pages owns every page, sorted by path,
 * and m_shown lists in the same order the pages that have a place to show, or no places at all,
 * each with the numbers of its shown places. addPages puts each new page straight into its sorted
 * row with one row insert, while a repeated page or a change of setShowOutside rebuilds m_shown
 * inside a model reset. A page row's index carries a null internal pointer and a place row's index
 * carries its page's ShownPage; index, parent, data and the lookups tell the two levels apart by
 * that pointer.
 */
#include "site/ui/siteresultsmodel.h"

#include <QDir>
#include <QFont>

#include <algorithm>
#include <climits>

namespace pagewick {

namespace {

// Qt counts rows in int, so a larger count is held at INT_MAX.
int clampRows(std::size_t count)
{
    return int(std::min<std::size_t>(count, INT_MAX));
}

} // namespace

SiteResultsModel::SiteResultsModel(QObject* parent) : QAbstractItemModel(parent) { }

SiteResultsModel::~SiteResultsModel() = default;

void SiteResultsModel::clear(const QString& folder)
{
    beginResetModel();
    m_shown.clear();
    m_pages.clear();
    // The slash is added only when missing, so "/site" and "/site/" both give "/site/"; an empty
    // folder leaves the prefix empty and data then shows full paths.
    m_prefix = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
    endResetModel();
}

// With outside links hidden, places [inside, outside, inside] give [0, 2]; with them shown, every
// number.
QList<int> SiteResultsModel::shownPlaces(const ResultPage& page) const
{
    QList<int> shown;
    for (int i = 0; i < page.places.size(); ++i)
        if (m_showOutside || !page.places[i].outside)
            shown.append(i);
    return shown;
}

// Binary search by path: the first row whose path is not less than path, which is that page's row
// when it is shown and otherwise where it would go; m_shown.size() when every path is smaller.
int SiteResultsModel::shownRow(const QString& path) const
{
    const auto at = std::lower_bound(m_shown.begin(), m_shown.end(), path,
                                     [](const std::unique_ptr<ShownPage>& shown, const QString& p) {
                                         return shown->page->path < p;
                                     });
    return int(at - m_shown.begin());
}

void SiteResultsModel::addPages(QList<ResultPage> pages)
{
    for (ResultPage& added : pages) {
        const auto at = std::lower_bound(m_pages.begin(), m_pages.end(), added.path,
                                         [](const std::unique_ptr<ResultPage>& page,
                                            const QString& p) { return page->path < p; });
        // Its shown places, and whether it is shown at all, can change, so the whole view is
        // rebuilt under a reset instead of patched; the new summary replaces the old, but an
        // earlier replacement stays unless the new batch brings one.
        if (at != m_pages.end() && (*at)->path == added.path) {
            // The same page again: its places join the ones it has.
            beginResetModel();
            (*at)->places.append(added.places);
            (*at)->summary = added.summary;
            if (added.replacement)
                (*at)->replacement = added.replacement;
            rebuildShown();
            endResetModel();
            continue;
        }
        // Inserting at the lower bound keeps m_pages sorted; the pointer stays good because the
        // unique_ptr, not the vector slot, holds the page.
        const ResultPage* page
            = m_pages.insert(at, std::make_unique<ResultPage>(std::move(added)))->get();
        QList<int> places = shownPlaces(*page);
        // A page with no places still gets a row without children; only a page whose places are
        // all hidden is skipped, and it stays in m_pages so setShowOutside can bring it back.
        if (places.isEmpty() && !page->places.isEmpty())
            continue; // outside links only, not shown
        // Taken while the page is in m_pages but not yet in m_shown, so the lower bound is exactly
        // the row it must take.
        const int row = shownRow(page->path);
        beginInsertRows({}, row, row);
        m_shown.insert(m_shown.begin() + row,
                       std::make_unique<ShownPage>(ShownPage{page, std::move(places)}));
        endInsertRows();
    }
}

// Walks m_pages in order, so m_shown comes out sorted; callers wrap it in a reset because it
// destroys the ShownPage objects that place indexes point to.
void SiteResultsModel::rebuildShown()
{
    m_shown.clear();
    for (const auto& page : m_pages) {
        QList<int> places = shownPlaces(*page);
        if (places.isEmpty() && !page->places.isEmpty())
            continue;
        m_shown.push_back(std::make_unique<ShownPage>(ShownPage{page.get(), std::move(places)}));
    }
}

void SiteResultsModel::setShowOutside(bool show)
{
    if (show == m_showOutside)
        return;
    beginResetModel();
    m_showOutside = show;
    rebuildShown();
    endResetModel();
}

std::vector<const ResultPage*> SiteResultsModel::pages() const
{
    std::vector<const ResultPage*> all;
    all.reserve(m_pages.size());
    for (const auto& page : m_pages)
        all.push_back(page.get());
    return all;
}

// A place row's pointer is its page's ShownPage; a page row has none and its row number picks the
// page, nullptr past the end.
const SiteResultsModel::ShownPage* SiteResultsModel::shownAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    if (const auto* parent = static_cast<const ShownPage*>(index.internalPointer()))
        return parent;
    return index.row() < int(m_shown.size()) ? m_shown[std::size_t(index.row())].get() : nullptr;
}

const ResultPage* SiteResultsModel::pageAt(const QModelIndex& index) const
{
    const ShownPage* shown = shownAt(index);
    return shown ? shown->page : nullptr;
}

const ResultPlace* SiteResultsModel::placeAt(const QModelIndex& index) const
{
    const ShownPage* shown = shownAt(index);
    if (!shown)
        return nullptr;
    // A place row maps its row through the shown numbers to the page's own place; a page row
    // stands for its first shown place.
    if (index.internalPointer()) {
        return index.row() < shown->places.size() ? &shown->page->places[shown->places[index.row()]]
                                                  : nullptr;
    }
    return shown->places.isEmpty() ? nullptr : &shown->page->places[shown->places.first()];
}

QModelIndex SiteResultsModel::indexOfPage(const QString& path) const
{
    const int row = shownRow(path);
    if (row < int(m_shown.size()) && m_shown[std::size_t(row)]->page->path == path)
        return index(row, 0);
    return {};
}

// A root parent yields page rows with a null pointer, a page row yields place rows holding that
// page's ShownPage, and a place row yields nothing.
QModelIndex SiteResultsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= ColumnCount)
        return {};
    if (!parent.isValid())
        return row < int(m_shown.size()) ? createIndex(row, column, nullptr) : QModelIndex();
    if (parent.internalPointer() || parent.row() >= int(m_shown.size()))
        return {}; // places have no rows under them
    ShownPage* shown = m_shown[std::size_t(parent.row())].get();
    return row < shown->places.size() ? createIndex(row, column, shown) : QModelIndex();
}

QModelIndex SiteResultsModel::parent(const QModelIndex& child) const
{
    const auto* shown
        = child.isValid() ? static_cast<const ShownPage*>(child.internalPointer()) : nullptr;
    if (!shown)
        return {};
    // The ShownPage keeps no row number, so the parent row is found again by searching for its
    // path.
    return createIndex(shownRow(shown->page->path), 0, nullptr);
}

int SiteResultsModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return clampRows(m_shown.size());
    // Only column 0 of a page row has children.
    if (parent.internalPointer() || parent.column() != 0 || parent.row() >= int(m_shown.size()))
        return 0;
    return int(m_shown[std::size_t(parent.row())]->places.size());
}

int SiteResultsModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant SiteResultsModel::data(const QModelIndex& index, int role) const
{
    const ShownPage* shown = shownAt(index);
    if (!shown)
        return {};
    const ResultPage& page = *shown->page;
    if (!index.internalPointer()) {
        // The first column shows the path without the folder prefix; a path outside that folder is
        // shown whole.
        const QString name = m_prefix.isEmpty() || !page.path.startsWith(m_prefix)
            ? page.path
            : page.path.sliced(m_prefix.size());
        switch (role) {
        case Qt::DisplayRole:
            if (index.column() == PlaceColumn)
                return QDir::toNativeSeparators(name);
            return index.column() == DetailColumn ? page.summary : QString();
        case Qt::ToolTipRole:
            return QDir::toNativeSeparators(page.path);
        case Qt::FontRole: {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        default:
            return {};
        }
    }
    const ResultPlace* place = placeAt(index);
    if (!place)
        return {};
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case PlaceColumn:
            return place->line > 0 ? QStringLiteral("%1:%2").arg(place->line).arg(place->column)
                                   : QString();
        case KindColumn:
            return place->kind;
        default:
            // Also reached by DetailColumn, which shows the message or the line around the match.
            return place->detail;
        }
    }
    if (role == Qt::ToolTipRole && index.column() == DetailColumn)
        return place->detail;
    return {};
}

QVariant SiteResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case PlaceColumn:
        return QStringLiteral("Page, line:column");
    case KindColumn:
        return QStringLiteral("Kind");
    default:
        return QStringLiteral("Detail");
    }
}

} // namespace pagewick
