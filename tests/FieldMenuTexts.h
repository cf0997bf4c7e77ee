// A text field's context menu, the one Qt builds for a QLineEdit: its texts (without their
// shortcuts) as Qt's catalogue of the interface language gives them, and what they read in
// each language.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <memory>

inline QStringList FieldMenuTexts(QLineEdit& edit)
{
    const std::unique_ptr<QMenu> pMenu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* pAction : pMenu->actions()) {
        if (!pAction->isSeparator())
            texts << pAction->text().section(u'\t', 0, 0);
    }
    return texts;
}

inline const QStringList kFieldMenuEnglish = {"&Undo",  "&Redo",  "Cu&t",      "&Copy",
                                              "&Paste", "Delete", "Select All"};
inline const QStringList kFieldMenuChinese = {"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)",
                                              "粘贴(&P)", "删除",     "全选"};
