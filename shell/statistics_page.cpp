/*
 * Shows the kept statistics as a table with one row per variant and lets the player wipe them. The
 * page works on its own copy, Kept: Show rebuilds the whole table from it, and ResetClick replaces
 * it only after the cleared statistics have been written. The note under the table is shared by
 * read problems, failed resets and the message for an empty table, so Show writes there only when
 * it is blank.
 */
#include "shell/statistics_page.h"

#include "engine/match_keeping.h"
#include "rules/saved_match.h"

#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order and number of these headings must match the `cells` array in Show, which is read up to
// Columns.size().
const QStringList Columns = {"Variant",      "Played",        "Won",  "Per deal",
                             "Moons by you", "Moons against", "Best", "Worst"};

// The item has no parent here; the table takes ownership of it in setItem.
QTableWidgetItem* Cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                  : Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

} // namespace

StatisticsPage::StatisticsPage(const Statistics& statistics, const QString& problem,
                               QWidget* parent)
    : QFrame(parent), Kept(statistics) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(3);
    Table = new QTableWidget(this);
    Table->setObjectName("StatisticsTable");
    Table->setColumnCount(Columns.size());
    Table->setHorizontalHeaderLabels(Columns);
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This has to follow the line above, which sets the mode of all columns and would undo the
    // stretch of the first.
    Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Table->verticalHeader()->setDefaultSectionSize(18);
    column->addWidget(Table, 1);

    auto* row = new QHBoxLayout;
    Note = new QLabel(problem.isEmpty()
                          ? QString()
                          : "The statistics could not be read (" + problem + "); they start again.",
                      this);
    Note->setObjectName("StatisticsNote");
    row->addWidget(Note, 1);
    auto* reset = new QPushButton("Reset", this);
    reset->setObjectName("StatisticsReset");
    // Push buttons in a dialog are auto-default, so without this Enter could press Reset.
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, &StatisticsPage::ResetClick);
    row->addWidget(reset);
    column->addLayout(row);
    Show();
}

void StatisticsPage::Show() {
    // Dropping the rows also deletes their items, so Show can run again after a reset without
    // leaving old figures behind.
    Table->setRowCount(0);
    for (const auto& [key, record] : Kept.Variants) {
        VariantSet variant{};
        // A key that names no variant gets no row, but its record stays in Kept.
        if (!VariantOfKey(key, variant)) continue;
        const int r = Table->rowCount();
        Table->insertRow(r);
        // One decimal is shown: a mean of 7.36 reads 7.4.
        const QString mean =
            QString::number(static_cast<double>(MeanPointsPerDeal(record)), 'f', 1);
        const QString cells[] = {QString::fromStdString(VariantCaption(variant)),
                                 QString::number(record.Played),
                                 QString::number(record.Won),
                                 mean,
                                 QString::number(record.MoonsBy),
                                 QString::number(record.MoonsAgainst),
                                 QString::number(record.Best),
                                 QString::number(record.Worst)};
        // Only column 0, the variant's caption, is aligned left; the figures line up on the right.
        for (int c = 0; c < Columns.size(); ++c)
            Table->setItem(r, c, Cell(cells[c], c > 0));
    }
    // A table without rows needs an explanation, but a read problem already in the note takes
    // precedence.
    if (Table->rowCount() == 0 && Note->text().isEmpty())
        Note->setText("No match has been played to its end yet.");
}

void StatisticsPage::ResetClick() {
    // Cancel is the default button, so pressing Enter at once forgets nothing.
    const auto answer =
        QMessageBox::question(this, window()->windowTitle(),
                              "Forget the statistics of every variant? This cannot be taken back.",
                              QMessageBox::Reset | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Reset) return;
    // The last match counted stays known, so that it is never counted again.
    Statistics cleared;
    cleared.LastCounted = Kept.LastCounted;
    std::string error;
    // Writing comes before Kept changes, so after a failure the table still shows the statistics
    // as they were.
    if (!WriteStatistics(cleared, error)) {
        Note->setText("The statistics could not be reset: " + QString::fromStdString(error));
        return;
    }
    Kept = cleared;
    // The note must be blank before Show runs, or an earlier error would stay and keep the
    // empty-table message out.
    Note->clear();
    Show();
}
