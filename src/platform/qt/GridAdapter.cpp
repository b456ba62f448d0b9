// The grid: a table view reading the model's cells directly, so a large table costs nothing
// until it is painted.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include "platform/qt/Adapters.h"
#include "platform/qt/Convert.h"
#include "platform/instruments/Grid.h"

namespace qtui {

namespace {

class GridCells final : public QAbstractTableModel {
 public:
  explicit GridCells(const instruments::Grid& grid) : grid_(grid) {}

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : cols_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return toQString(grid_.cell(index.row(), index.column()));
  }

  // Follows the grid: a new size resets the view, otherwise every cell may have changed.
  void refresh() {
    if (rows_ != grid_.rows() || cols_ != grid_.cols()) {
      beginResetModel();
      rows_ = grid_.rows();
      cols_ = grid_.cols();
      endResetModel();
    } else if (rows_ > 0 && cols_ > 0) {
      emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    }
  }

 private:
  const instruments::Grid& grid_;
  int rows_ = 0, cols_ = 0;  // the size the view was last told
};

class GridAdapter final : public Adapter {
 public:
  GridAdapter(SyncQueue& q, instruments::Grid& c, QTableView* w) : Adapter(q, c, w), cells_(c), view_(w) {
    w->setModel(&cells_);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->verticalHeader()->setDefaultSectionSize(w->fontMetrics().height() + 4);
    QObject::connect(w, &QTableView::clicked, [this, &c] { operate([&c] { c.userClick(); }); });
  }
  ~GridAdapter() override { view_->setModel(nullptr); }

 private:
  void syncKind() override { cells_.refresh(); }
  GridCells cells_;
  QTableView* view_;
};

}  // namespace

std::unique_ptr<Adapter> makeGridAdapter(SyncQueue& q, vb::Control& c, QWidget* parent) {
  if (auto* g = dynamic_cast<instruments::Grid*>(&c)) return std::make_unique<GridAdapter>(q, *g, new QTableView(parent));
  return nullptr;
}

}  // namespace qtui
