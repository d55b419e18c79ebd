#pragma once
// A file written into a folder other users may write to (the collector folder): created under a
// temporary name of its own beside the final one, exclusively (never an existing file, never
// through a link), and renamed over the final name only once complete. A link or a file someone
// left under the final name is then replaced, not written through, and a write that fails
// leaves nothing behind: destroyed without commit(), the temporary file is removed.

#include <QFile>
#include <QString>

#include <sys/types.h>

namespace platform {

// Why a file could not be opened or written (errno `erro`, the file `path`), in the module's
// words: the C library's text follows the process locale.
QString MotivoDoSistema(int erro, const QString &path);

class NewFile {
public:
    // mode: the permissions the finished file gets, less the process's umask.
    explicit NewFile(QString path, mode_t mode = 0666);
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    // Creates the temporary file; false with errorString().
    bool open();
    // Where to write, once open.
    QFile &device() { return m_file; }
    // The temporary file's name, for a writer that opens files by name (it exists, and is ours).
    QString temporaryPath() const { return m_temporary; }
    // Flushed, closed and renamed over the final name; false with errorString(), the temporary
    // file removed.
    bool commit();
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }

private:
    void discard();

    QString m_path, m_temporary, m_error;
    mode_t m_mode;
    QFile m_file;
};

} // namespace platform
