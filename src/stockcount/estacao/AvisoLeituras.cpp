#include "stockcount/estacao/AvisoLeituras.h"

#include "platform/dataset/Database.h"

#include <QSocketNotifier>

#include <libpq-fe.h>

namespace korva {

namespace {
const char *const Canal = "korva_leituras";
}

AvisoLeituras::AvisoLeituras(platform::Database &db, QObject *parent) : QObject(parent), m_db(db)
{
    // a session connected again listens to nothing until told again, on a socket of its own
    connect(&m_db, &platform::Database::reconnected, this, [this] {
        delete m_socket;
        m_socket = nullptr;
        m_conexao = nullptr;
        if (!m_ativo)
            return;
        try {
            m_db.execute(QStringLiteral("LISTEN %1").arg(QLatin1String(Canal)));
        } catch (const std::exception &) {
            return;   // lost again: the next reconnection listens
        }
        vigia();
    });
}

AvisoLeituras::~AvisoLeituras()
{
    try {
        setAtivo(false);
    } catch (...) {
        // a connection already gone listens to nothing
    }
}

void AvisoLeituras::setAtivo(bool ativo)
{
    if (ativo == m_ativo)
        return;
    m_ativo = ativo;
    if (!ativo) {
        delete m_socket;
        m_socket = nullptr;
        m_conexao = nullptr;
        if (m_db.handle() && PQstatus(m_db.handle()) == CONNECTION_OK)
            m_db.execute(QStringLiteral("UNLISTEN %1").arg(QLatin1String(Canal)));
        return;
    }
    m_db.execute(QStringLiteral("LISTEN %1").arg(QLatin1String(Canal)));
    vigia();
}

// The socket of the connection in use (the host may hand the module another one).
void AvisoLeituras::vigia()
{
    PGconn *c = m_db.handle();
    if (c == m_conexao && m_socket)
        return;
    delete m_socket;
    m_socket = nullptr;
    m_conexao = c;
    if (!c || PQsocket(c) < 0)
        return;
    m_socket = new QSocketNotifier(PQsocket(c), QSocketNotifier::Read, this);
    connect(m_socket, &QSocketNotifier::activated, this, [this] { Recolhe(); });
}

void AvisoLeituras::Recolhe()
{
    if (!m_ativo)
        return;
    vigia();
    PGconn *c = m_conexao;
    if (!c || PQstatus(c) != CONNECTION_OK)
        return;
    // reads what the socket holds without waiting; a statement of the module's in progress is
    // not disturbed (its results stay for it)
    if (PQisBusy(c) || !PQconsumeInput(c))
        return;
    const int eu = PQbackendPID(c);
    while (PGnotify *n = PQnotifies(c)) {
        const QString canal = QString::fromUtf8(n->relname);
        const QString aviso = QString::fromUtf8(n->extra);
        const int de = n->be_pid;
        PQfreemem(n);
        if (de == eu || canal != QLatin1String(Canal))
            continue;
        const qsizetype dois = aviso.indexOf(QLatin1Char(':'));
        bool ok = false;
        const double balanco = aviso.left(dois).toDouble(&ok);
        if (dois < 0 || !ok)
            continue;
        const QString resto = aviso.mid(dois + 1);
        QList<double> materiais;
        bool todos = resto == QLatin1String("*");
        if (!todos) {
            for (const QString &m : resto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const double v = m.toDouble(&ok);
                if (ok)
                    materiais << v;
                else
                    todos = true;
            }
        }
        emit leituras(balanco, materiais, todos);
    }
}

} // namespace korva
