#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

struct pg_conn;

// The host's own database session: connects, makes its company current, and leaves the
// session parameter rows that the module takes over in DBSync.
class HostConnection {
public:
    struct Settings {
        QString host, port, database, user, password;
        int company = 1;
        int language = 1;   // 1 Portuguese, 2 Spanish, 3 English
    };

    // The configuration file ./run writes (INI, group [database]); mode 600, as it holds the password.
    static Settings fromFile(const QString &path);

    ~HostConnection();
    bool open(const Settings &settings);      // false with errorText() set
    void close();
    pg_conn *handle() const { return m_conn; }
    QString errorText() const { return m_error; }
    QString userName() const;

    // Writes the "*BDE*" rows again; each DBSync of the module deletes them.
    bool writeSessionRows(const Settings &settings);

private:
    bool exec(const char *sql, const QList<QByteArray> &params = {});

    pg_conn *m_conn = nullptr;
    QString m_error;
};
