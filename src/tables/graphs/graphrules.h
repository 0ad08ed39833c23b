#pragma once

#include <QString>

class TGrafika;

// The stored kinds and types of a graph and the rules the graph window and its dialog follow.
namespace GraphRules {

inline const QString Yearly = QStringLiteral("1");   // "Éves"
inline const QString Monthly = QStringLiteral("2");  // "Havi"
inline const QString Bar = QStringLiteral("1");      // "Oszlopdiagram"
inline const QString Line = QStringLiteral("2");     // "Vonaldiagram", monthly only
inline const QString Pie = QStringLiteral("3");      // "Kördiagram"

// The most columns a bar graph may be given through the new-column button: 4 monthly, 12
// yearly. Line and pie graphs have no limit; columns past the limit come through the popup.
inline constexpr int MonthlyBarColumns = 4;
inline constexpr int YearlyBarColumns = 12;

// Whether the new-column button is enabled: a graph exists and, for a bar graph, it has fewer
// columns than its kind allows (none for an unknown kind).
bool NewColumnAllowed(const TGrafika &graph, bool graphExists, int columnCount);
// A monthly bar graph holds at most four columns: storing a graph as one is refused while it
// has more (message 122).
bool TooManyBarColumns(const TGrafika &graph, int columnCount);
// The item of the dialog's type list: the yearly list holds bar and pie only.
int TypeItem(const QString &jellege, const QString &tipus);
QString TipusOfItem(const QString &jellege, int item);
// The texts of the window's property labels; "-" for a value they do not know.
QString KindText(const QString &jellege);
QString TypeText(const QString &tipus);
QString GridText(int racs);

} // namespace GraphRules
