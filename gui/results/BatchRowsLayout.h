#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QScrollArea;
class QWidget;

// The widgets of one variable-parameter row of a batch page: what it
// varies (a check box or a species box), its start, stop and step fields,
// its unit or replacement box (may be null) and its Plot button.
struct BatchRowParts {
    QWidget* lead = nullptr;
    QWidget* start = nullptr;
    QWidget* stop = nullptr;
    QWidget* step = nullptr;
    QWidget* unit = nullptr;
    QWidget* plot = nullptr;
};

// Lays out the variable-parameter rows of a batch page, under their five
// column titles, in a grid of their own, as the page's width allows:
// - one line per row where everything fits side by side;
// - else two lines: the row's name with its unit box, and below it the
//   start, stop and step fields with the Plot button;
// - else three: the name; the fields with the Plot button; the unit box.
// The fields stand in columns under their titles in every arrangement, so
// that no language's long names or units make the page scroll sideways.
// The check box of the delivered performance (a long remark in brackets)
// breaks its remark between words where it is wider than the page.
class BatchRowsLayout : public QObject {
    Q_OBJECT
public:
    enum Arrangement { oneLine, unitBesideName, unitBelow };

    // `titles` are the column titles (name, start, stop, step, unit), in
    // `grid`; `scroll` is the page's scroll area, whose width the rows
    // follow.
    BatchRowsLayout(QGridLayout* grid, const std::array<QLabel*, 5>& titles, QScrollArea* scroll,
                    QAbstractButton* remarkBox);

    void addRow(const BatchRowParts& parts);
    // Arranges the rows for the width the page has now.
    void fit();
    Arrangement arrangement() const { return current; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int available() const;
    bool fitsInHeight() const;
    int widthOf(Arrangement arrangement) const;
    void arrange(Arrangement arrangement);
    void wrapRemark(int width);

    QGridLayout* grid;
    std::array<QLabel*, 5> titles;
    QScrollArea* scroll;
    QAbstractButton* remarkBox;
    QString remarkText;
    std::vector<BatchRowParts> rows;
    Arrangement current = oneLine;
    QSize fittedTo;
};
