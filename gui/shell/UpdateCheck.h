#pragma once

#include <QDialog>
#include <QString>

// Names a newer version and links its download address.
class UpdateCheck : public QDialog {
    Q_OBJECT
public:
    UpdateCheck(const QString& version, const QString& url);

    QString version;
    QString url;

public slots:
    void ok();
};
