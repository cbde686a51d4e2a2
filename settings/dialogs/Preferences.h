#pragma once

#include "settings/PlansFolderMove.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TDialogs;
class TFileBox;
class TFolderBox;
class TSectionList;
class TSpellingChoice;
struct TPreferenceValues;

// The preferences dialog: plans folder, document options, logo, spelling and update checking. It
// fills itself from the settings file when first shown and writes back on OK; the logo is the
// exception and is stored the moment it is picked or removed. Every message and chooser goes
// through the TDialogs it is given.
class TfrmPreferences : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPreferences(TDialogs& dialogs, QWidget* parent = nullptr);

    // Position of the text among the section list's rows (with case), -1 when absent.
    int IndexOfPreferencesItem(const QString& text) const;
    // Selects the entry of that name and shows its page.
    void selectPage(const QString& name);
    QString activePage() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Takes its standard size, or more where the pages need it.
    void fitToContents();
    QWidget* buildHeader();
    QWidget* buildFooter();
    QWidget* buildPage(const QString& name);
    void buildFileLocations();
    void buildDocumentOptions();
    void buildUpdateChecker();
    QWidget* buildLogoRow();
    QWidget* buildLogoPreview();

    // Runs a handler; an error it raises goes to the standard error display.
    void guarded(const std::function<void()>& handler);
    void FormActivate();
    void fillLogo();
    void fillControls(const TPreferenceValues& values);
    TPreferenceValues controlValues() const;
    void showLogo(const QImage& picture);

    void lstPreferencesSubItemClick(const QString& entry);
    void btnOKClick();
    void chkUpdateCheckerClick();
    void radUpdateCheckerClick();
    void fneLogoAfterDialog(const QString& fileName, bool confirmed);
    void btnClearLogoClick();
    void ClearLogo();

    TDialogs& m_dialogs;
    bool m_filled = false;

    TSectionList* lstPreferences;
    QStackedWidget* nbkPreferences;
    TFolderBox* dirMyMarketingPlans = nullptr;
    QComboBox* cmbFontSize = nullptr;
    QLineEdit* edHeader = nullptr;
    QLineEdit* edFooter1 = nullptr;
    QLineEdit* edFooter2 = nullptr;
    TFileBox* fneLogo = nullptr;
    QToolButton* btnClearLogo = nullptr;
    QLabel* Image1 = nullptr;
    QCheckBox* chkRecoveryCopy = nullptr;
    TSpellingChoice* cmbSpelling = nullptr;
    QCheckBox* chkUpdateChecker = nullptr;
    QRadioButton* radEveryTime = nullptr;
    QRadioButton* radEveryNoDays = nullptr;
    QSpinBox* rxeNoDays = nullptr;
    QLabel* lblEveryNoDays = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The Preferences command: runs the dialog modally on the File Locations page and, after OK,
// moves the plans and documents when the plans folder changed and the settings file now names
// the new one. Returns what moved, for the paths that pointed at those files to follow them;
// nothing when the user cancelled or the folder could not be stored.
TPlansMoveResult ShowPreferences(QWidget* parent, TDialogs& dialogs);
