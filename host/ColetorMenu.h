#pragma once
// The count detail window's collector-file commands "Im&portar" and "E&xportar" are created
// hidden and the module never shows them. Started with --coletor, the host offers them in a
// menu of its own: on the count selected in the count list (opened in its own window), it opens
// the count's detail window and clicks the hidden command there, as a user would if it showed.
// The host reaches the module's windows only by their object names.

#include <QString>

class QMenuBar;
class QWidget;

namespace coletor {

// Adds the menu "&Coletor" to the host's menu bar.
void adicionaMenu(QMenuBar *barra, QWidget *janela);
// Runs the command (object name "B_Importar" or "B_Exportar") on the selected count; false,
// after telling the user why, when the count list is not open in its own window.
bool executa(const QString &comando, QWidget *janela);

} // namespace coletor
