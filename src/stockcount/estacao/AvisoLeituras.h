#pragma once
// What other stations read, as it happens: the database tells the listeners of korva_leituras
// which count and which materials each statement that stored or deleted readings touched
// (pkg_balanco.avisa_leituras). This listens on the module's own connection while it is active:
// the socket wakes it when a notice arrives while the connection is idle, and Recolhe() picks
// up those that arrived during the module's own statements. The session's own notices are left
// out (its window already shows its readings).

#include <QList>
#include <QObject>

struct pg_conn;
class QSocketNotifier;

namespace platform {
class Database;
}

namespace korva {

class AvisoLeituras : public QObject {
    Q_OBJECT
public:
    explicit AvisoLeituras(platform::Database &db, QObject *parent = nullptr);
    ~AvisoLeituras() override;

    // Starts or stops listening (LISTEN / UNLISTEN on the connection).
    void setAtivo(bool ativo);
    bool ativo() const { return m_ativo; }
    // The notices that arrived, told through `leituras`.
    void Recolhe();

signals:
    // Readings of `balanco` stored or deleted by another session: of these materials, or of any
    // (`todos`) when the statement touched many.
    void leituras(double balanco, const QList<double> &materiais, bool todos);

private:
    void vigia();

    platform::Database &m_db;
    bool m_ativo = false;
    pg_conn *m_conexao = nullptr;   // the connection the socket notifier watches
    QSocketNotifier *m_socket = nullptr;
};

} // namespace korva
