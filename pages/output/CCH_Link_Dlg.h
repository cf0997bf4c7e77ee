// The channel-pair question (template 370): which channel of a pair of outputs (CH1/CH2,
// CH3/CH4 or CH5/CH6, by SetPair) supplies the settings when the pair is linked. The
// caller reads Choice (0 the first, 1 the second) after IDOK. Nothing in the program
// constructs it.
#pragma once

#include "res/CModalDialog.h"

class QRadioButton;

class CCH_Link_Dlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 370;

    explicit CCH_Link_Dlg(QWidget* pParent = nullptr);
    ~CCH_Link_Dlg() override;

    void OnFirstChannel();
    void OnSecondChannel();

    // The channel chosen: 0 the first of the pair, 1 the second.
    int Choice() const { return m_nChoice; }
    // Set by the caller before the dialog runs: 0 CH1/CH2, 1 CH3/CH4, 2 CH5/CH6.
    void SetPair(int nPair) { m_nPair = nPair; }

protected:
    BOOL OnInitDialog() override;

private:
    void ReadChoice();

    int m_nChoice = 0; // 0 the first channel of the pair, 1 the second
    int m_nPair = 0;   // 0 CH1/CH2, 1 CH3/CH4, 2 CH5/CH6

    QRadioButton* m_pFirst = nullptr;
    QRadioButton* m_pSecond = nullptr;
};
