/*
 * Holds the shared search dialogs in global pointers that are null until created and null again
 * once released. The filter dialog has no global; a factory builds one for each request.
 */
#include "SearchDialogs.h"

#include "U_FiltroGlobal.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal2.h"
#include "U_PesquisaGlobal5.h"
#include "U_PesquisaGlobal5Report.h"

#include <QPointer>

namespace korva {

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {
template <class T>
void release(T *&dialog)
{
    T *d = dialog;
    dialog = nullptr;
    delete d;
}
} // namespace

void CreateSearchDialogs(QWidget *owner)
{
    F_PesquisaGlobal = new TF_PesquisaGlobal(owner);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(owner);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(owner);
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(owner);
    // Becomes null if the owner is destroyed, so a later filter dialog gets no parent rather than
    // a dangling one.
    QPointer<QWidget> parent = owner;
    SetFiltroGlobalFactory([parent]() -> std::unique_ptr<FiltroGlobal> {
        return std::make_unique<TF_FiltroGlobal>(parent.data());
    });
}

// Call this while the owner is alive: Qt deletes children with their parent, which would leave
// these pointers dangling.
void ReleaseSearchDialogs()
{
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal5Report);
    SetFiltroGlobalFactory({});
}

} // namespace korva
