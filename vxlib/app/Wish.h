#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TRegMasterDlg;
class TVxBevel;

// The feedback dialog ("Wünsche/Feedback"): the rating button opens the
// maker's feedback page in the browser, the contact button the about box.
// It sends nothing itself.
class TWishDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWishDlg(QWidget *parent = nullptr);

    // Set by the caller before showing.
    TRegMasterDlg *RegMasterDlg = nullptr;

    // The rating page: FeedbackURL with the program identifier in lower case.
    QString FeedbackAddress() const;

    QLabel *lFeedback = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *btnFeedback = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *btnContact = nullptr;
    QWidget *Panel1 = nullptr;
    TVxBevel *Bevel1 = nullptr;
    QPushButton *Button1 = nullptr;

    void btnFeedbackClick();
    void btnContactClick();

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_feedbackPattern;
};
