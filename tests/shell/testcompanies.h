#pragma once

#include "database/context/cegregister.h"

#include "platform/tableengine/table.h"

#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

// Registers the companies in the program directory's register, as the company dialog does;
// the first gets code 1 and the directory "Ceg1".
inline void RegisterCompanies(const QStringList &names)
{
    if (!TCegRegister::CegTableExists())
        TCegRegister::CreateCegTable();
    TCegRegister cegRegister;
    ASSERT_TRUE(cegRegister.OpenCegTable());
    for (const QString &name : names)
        ASSERT_TRUE(cegRegister.AddCeg(name)) << name.toStdString();
}

// Edits the named company's row of the register.
inline void ChangeCompany(const QString &name, const std::function<void(TTable &)> &change)
{
    TCegRegister cegRegister;
    ASSERT_TRUE(cegRegister.OpenCegTable());
    TTable &table = cegRegister.tblCeg();
    ASSERT_TRUE(table.Locate(QStringLiteral("CegNev"), {name}));
    table.Edit();
    change(table);
    table.Post();
}

inline void FlagDeleted(const QString &name)
{
    ChangeCompany(name, [](TTable &table) { table.FieldByName(QStringLiteral("Torolt"))->SetAsInteger(1); });
}

inline void StampBackup(const QString &name, TDateTime when)
{
    ChangeCompany(name, [when](TTable &table) { table.FieldByName(QStringLiteral("Datum"))->SetAsDateTime(when); });
}

inline QPushButton *Button(QWidget &window, const char *name)
{
    auto *button = window.findChild<QPushButton *>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// The company dialog's list and the names it shows, top to bottom.
inline QListWidget *List(QWidget &dialog)
{
    return dialog.findChild<QListWidget *>(QStringLiteral("dbllbCeg"));
}

inline QStringList ListedNames(QWidget &dialog)
{
    QStringList names;
    for (int row = 0; row < List(dialog)->count(); ++row)
        names.append(List(dialog)->item(row)->text());
    return names;
}
