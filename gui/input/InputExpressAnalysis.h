#pragma once

#include <QFrame>

class QComboBox;
class QLineEdit;
class QTreeView;
class ResultsModel;

// Express analysis page (placeholder until the page itself is built): the
// chamber pressure and the engine performance table, copied from the
// performance results page's theoretical-performance table after each run.
class InputExpressAnalysis : public QFrame {
    Q_OBJECT
public:
    // performanceModel belongs to the results page and is only read.
    explicit InputExpressAnalysis(ResultsModel* performanceModel);
    ~InputExpressAnalysis() override;

    void loadFromConfig();
    bool applyToConfig(bool strict);
    // Copies the performance table into the page's own table.
    void refreshResults();
    void clear();

public slots:
    void toggle();

private:
    QLineEdit* pressureEdit;
    QComboBox* pressureUnit;
    ResultsModel* performanceModel;
    ResultsModel* resultsModel;
    QTreeView* resultsView;
};
