#pragma once
// The module's life inside the host: start-up when the library is loaded, DBSync,
// ex_contagem_balanco and LibExit (the three exports forward here), and the check when the
// library is unloaded.

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

#include <functional>

struct pg_conn;

namespace korva {

class TF_Erro;
class TF_Contagem_Balanco;
class TDataModule_Library;

// Module-wide objects, set at start-up and cleared at LibExit.
extern TF_Erro *F_Erro;
extern QPointer<TF_Contagem_Balanco> F_Contagem_Balanco;

namespace module {

void StartUp();
void DBSync(void *first, pg_conn *handle, void *third);
void ex_contagem_balanco(void *first, bool modal);
void LibExit();
// Runs when the library is unloaded: complains when LibExit was not called.
void UnloadCheck();

// The workstation's clock, for the comparison with the server's (tests set it).
extern std::function<QDateTime()> LocalClock;

inline constexpr double ClockTolerance = 0.125;   // a day's fraction: three hours
inline const char *const UnloadMessage = "Need call dxFinalize before free library!";
// Shown in the user's language (translated where it is shown).
inline const char *const ClockMessage =
    QT_TRANSLATE_NOOP("korva::module", "Data/hora do servidor é muito diferente do computador local.");

} // namespace module
} // namespace korva
