/*
 * Writes a file under a temporary name and moves it to its final name in one step. open() creates
 * it, the caller writes through device() or by temporaryPath(), and commit() renames it.
 * m_temporary is the state they share: while it is not empty, there is a file that discard(), also
 * run by the destructor, must remove.
 */
#include "NewFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// ENOENT can mean a missing file or a missing folder, so the folder is looked up to tell which.
QString MotivoDoSistema(int erro, const QString &path)
{
    const QString pasta = QFileInfo(path).absolutePath();
    switch (erro) {
    case ENOENT:
        return QFileInfo(pasta).isDir()
                   ? QCoreApplication::translate("platform::DbfTable", "o arquivo não existe")
                   : QCoreApplication::translate("platform::DbfTable", "a pasta %1 não existe").arg(pasta);
    case ENOTDIR:
        return QCoreApplication::translate("platform::DbfTable", "%1 não é uma pasta").arg(pasta);
    case EACCES: case EPERM:
        return QCoreApplication::translate("platform::DbfTable", "sem permissão de acesso");
    case EROFS:
        return QCoreApplication::translate("platform::DbfTable", "o disco é somente leitura");
    case ENOSPC: case EDQUOT:
        return QCoreApplication::translate("platform::DbfTable", "o disco está cheio");
    case EISDIR:
        return QCoreApplication::translate("platform::DbfTable", "é uma pasta");
    case ELOOP:
        return QCoreApplication::translate("platform::DbfTable", "é um link simbólico, através do qual a tabela não é gravada");
    default:
        return QCoreApplication::translate("platform::DbfTable", "erro %1 do sistema")
            .arg(QString::fromLatin1(strerrorname_np(erro) ? strerrorname_np(erro) : "?"));
    }
}


NewFile::NewFile(QString path, mode_t mode) : m_path(std::move(path)), m_mode(mode) {}

NewFile::~NewFile() { discard(); }

bool NewFile::open()
{
    // beside the final name, so that the rename stays within its file system
    QByteArray modelo = QFile::encodeName(m_path) + ".XXXXXX";
    // The six X's are replaced inside modelo itself, which then holds the real name.
    const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);   // O_CREAT | O_EXCL, mode 0600
    if (fd < 0) {
        m_error = MotivoDoSistema(errno, m_path);
        return false;
    }
    m_temporary = QFile::decodeName(modelo);
    // The umask can be read only by setting it, so it is put back at once. A mode of 0666 with
    // umask 022 gives 0644.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    if (::fchmod(fd, m_mode & ~mascara) != 0 || !m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        m_error = m_file.isOpen() ? m_file.errorString() : MotivoDoSistema(errno, m_path);
        ::close(fd);
        discard();
        return false;
    }
    return true;
}

bool NewFile::commit()
{
    if (m_temporary.isEmpty())
        return false;
    if (m_file.isOpen()) {
        // Buffered data may fail to reach the disk only now, so this is checked before the rename.
        if (!m_file.flush()) {
            m_error = m_file.errorString();
            discard();
            return false;
        }
        m_file.close();
    }
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_path).constData()) != 0) {
        m_error = MotivoDoSistema(errno, m_path);
        discard();
        return false;
    }
    // With the name forgotten, the destructor has nothing left to remove.
    m_temporary.clear();
    return true;
}

void NewFile::discard()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
}

} // namespace platform
