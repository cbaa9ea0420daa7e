#pragma once
// The results of a link check or a find in files as a tree: a row per page, sorted by path,
// and under it a row per place (line:column, kind, what is wrong or the line around the
// match). Pages come in batches while the run goes on; each is put in its place at once, so
// the rows never jump about once shown. Texts are made only for the rows drawn.
//
// Outside links are kept but shown only when asked for: on a large site they would bury the
// faults.

#include "site/findinfiles.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace pagewick {

struct ResultPlace {
    qsizetype offset = 0; // in the page's text
    qsizetype length = 0;
    int line = 0; // from 1; 0 when the result is about the whole page
    int column = 0;
    QString kind;   // a word or two; empty for a match
    QString detail; // the message, or the line around the match
    bool outside = false;
};

struct ResultPage {
    QString path;    // clean absolute path
    QString summary; // "3 matches", "2 problems, 1 outside link"
    QList<ResultPlace> places;
    std::optional<FileReplacement> replacement;
};

class SiteResultsModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { PlaceColumn, KindColumn, DetailColumn, ColumnCount };

    explicit SiteResultsModel(QObject* parent = nullptr);
    ~SiteResultsModel() override;

    // Forgets every page; pages are named relative to folder from now on.
    void clear(const QString& folder = {});
    void addPages(QList<ResultPage> pages);
    void setShowOutside(bool show);
    bool showsOutside() const { return m_showOutside; }

    // Every page added, shown or not, sorted by path.
    std::vector<const ResultPage*> pages() const;
    // The page of a page row or of a place row; nullptr for an invalid index.
    const ResultPage* pageAt(const QModelIndex& index) const;
    // The place of a place row; for a page row its first place shown, nullptr when none.
    const ResultPlace* placeAt(const QModelIndex& index) const;
    // The row of the page with path, or an invalid index when it is not shown.
    QModelIndex indexOfPage(const QString& path) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // A page as the tree shows it: the places that are shown, by their number in the page.
    struct ShownPage {
        const ResultPage* page = nullptr;
        QList<int> places;
    };

    QList<int> shownPlaces(const ResultPage& page) const;
    int shownRow(const QString& path) const; // where a page with path stands or would stand
    const ShownPage* shownAt(const QModelIndex& index) const;
    void rebuildShown();

    QString m_prefix; // the folder with a "/" at its end
    bool m_showOutside = false;
    std::vector<std::unique_ptr<ResultPage>> m_pages; // sorted by path
    std::vector<std::unique_ptr<ShownPage>> m_shown;  // sorted by path
};

} // namespace pagewick
