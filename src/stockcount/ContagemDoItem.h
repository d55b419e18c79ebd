#pragma once
// What item entry asks of the count its item belongs to; the count detail window answers. Item
// entry edits the item row its owner hands it through the record editor protocol (MainTable)
// and knows nothing else of the window that owns it.

#include "stockcount/regras/FinalizacaoBalanco.h"

#include "platform/dataset/DataSource.h"

#include <exception>

namespace korva {

class ContagemDoItem {
public:
    // The count: key, warehouse and date, as the count row holds them now.
    virtual ChaveBalanco Contagem() const = 0;
    // Barcode counting is on for the current company.
    virtual bool CodigoBarrasAtivo() const = 0;
    // The data source of the count's items, which item entry's controls show.
    virtual platform::DataSource *FonteDosItens() const = 0;
    // The database refused the item (`erro`) because the count changed under it: the count and
    // its items are shown as they now are (or, when another user deleted the count, the user is
    // told so and the window closes); ends in a silent abort.
    [[noreturn]] virtual void ContagemMudou(std::exception_ptr erro) = 0;
    // Whether a refusal `e` came from another user's change of the count: it was finalised, or
    // it is no longer in the database.
    virtual bool MudouPorOutroUsuario(const std::exception &e) const = 0;

protected:
    ~ContagemDoItem() = default;
};

} // namespace korva
