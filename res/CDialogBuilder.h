// Builds a dialog template into widgets.
//
// Dialog units are converted as the classic dialog manager does for the template's font
// at 96 DPI: the base units are the font's average character width,
// (width of "A".."Z" "a".."z" / 26 + 1) / 2, and its character height (ascent +
// descent); x and widths are MulDiv(dlu, cx, 4), y and heights MulDiv(dlu, cy, 8),
// rounded half away from zero.
//
//     CDialogBuilder builder(IDD_MESSAGE_BOX);
//     builder.Bind(IDOK, &m_btnOk);           // the dialog's own control for an id
//     builder.Build(this);                    // creates the others, sizes the dialog
//
// Every control gets its id as the property "ctrlId", its template style as "ctrlStyle"
// and the object name "IDC_<id>".
#pragma once

#include "platform/WinTypes.h"
#include "res/CDialogTemplates.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <map>

class QWidget;

class CDialogBuilder
{
public:
    explicit CDialogBuilder(UINT nTemplateId);
    explicit CDialogBuilder(const DlgTemplateDef& dlgTemplate);

    bool IsValid() const { return m_pTemplate != nullptr; }
    const DlgTemplateDef* Template() const { return m_pTemplate; }

    // The dialog supplies its own widget for a control id; it is placed, sized, given
    // its text and style, and parented to the dialog.
    void Bind(UINT nId, QWidget* pWidget);

    // Creates or places every control, sets the dialog's font, caption and fixed client
    // size, in the current language or the one asked for. Returns the client size.
    QSize Build(QWidget* pDialog);
    QSize Build(QWidget* pDialog, bool bChinese);

    QFont Font() const;
    QSize BaseUnits() const;
    QSize ClientSize() const;
    QRect ControlRect(UINT nId) const; // pixels; empty for an unknown id

    static QFont TemplateFont(const DlgTemplateDef& dlgTemplate);
    static QSize BaseUnits(const QFont& font);
    static QRect MapDialogRect(const QRect& rcDialogUnits, const QSize& baseUnits);
    static int MulDiv(int nNumber, int nNumerator, int nDenominator);

    static QWidget* GetDlgItem(const QWidget* pDialog, UINT nId);
    // The control of an id as its class (nullptr for another id or class).
    template <class T>
    static T* Item(const QWidget* pDialog, UINT nId)
    {
        return dynamic_cast<T*>(GetDlgItem(pDialog, nId));
    }
    static UINT GetDlgCtrlId(const QWidget* pWidget);
    // Gives a widget made outside a template (a control's own child window) its id.
    static void SetDlgCtrlId(QWidget* pWidget, UINT nId);

private:
    QWidget* CreateControl(const DlgControlDef& control, QWidget* pDialog) const;

    const DlgTemplateDef* m_pTemplate = nullptr;
    std::map<UINT, QWidget*> m_bound;
};
