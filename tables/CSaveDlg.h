// The preset-name entry: asks for the name under which the current settings are saved into
// machine preset m_nPreset, pre-filled with the preset's present name. The name is not
// checked here; the machine-preset dialog checks it before it saves.
//
// Names go to the device as single bytes: the field is the name edit with its alignment off
// (single-byte characters only) and takes printable ASCII only, at most 13 characters, so
// what is saved reads back from the device unchanged. A typed character it refuses, or one
// past the thirteenth, inserts nothing. A pasted (or dropped) text inserts what the field
// can hold: its printable ASCII characters, as many as fit in place of the selection.
#pragma once

#include "controls/edits/CChEnEdit.h"
#include "res/CModalDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <string>

class CSaveDlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 666;
    static constexpr int kMaxNameLength = 13;

    explicit CSaveDlg(QWidget* pParent = nullptr);
    ~CSaveDlg() override;

    // True for a text the field takes: printable ASCII (0x20..0x7E), at most 13 characters.
    static bool IsNameText(const QString& strText);
    // The part of a text the field takes: the characters it refuses left out, cut to 13.
    static QString NameFieldText(const QString& strText);
    // An edit of the field's text strBefore gave strAfter, with the cursor at nCursor just
    // after what was inserted. Puts in place of the insertion what the field can hold
    // beside the text it keeps (the cursor after it); false when that leaves the text as
    // it was.
    static bool TakeInsertion(const QString& strBefore, QString& strAfter, int& nCursor);

    // The texts in the interface language.
    void ApplyLanguage();

    QPushButton& OkButton() { return m_btnOK; }
    QPushButton& CancelButton() { return m_btnCancel; }
    QLineEdit& NameEdit() { return m_editName; }
    QLabel& NumberLabel() { return m_staticNumber; }

    int m_nPreset = 1;     // set by the opener: the preset 1..6
    std::string m_strName; // the entered name (UTF-8), valid after IDOK
    QString m_strLabel;    // the text of the number label

protected:
    BOOL OnInitDialog() override;
    void OnOK();

private:
    QPushButton m_btnOK;
    QPushButton m_btnCancel;
    CChEnEdit m_editName;
    QLabel m_staticNumber;
};
