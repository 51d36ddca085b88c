#pragma once
// The options dialog's "Statistics" page: how the player has been doing in each variant, and a
// Reset button that asks first.

#include "rules/match_statistics.h"

#include <QFrame>

class QLabel;
class QTableWidget;

class StatisticsPage : public QFrame {
    Q_OBJECT
  public:
    // `problem` says why the kept statistics could not be read ("" when they could).
    StatisticsPage(const Statistics& statistics, const QString& problem, QWidget* parent);

  private:
    void Show();
    void ResetClick();

    Statistics Kept;
    QTableWidget* Table = nullptr;
    QLabel* Note = nullptr;
};
