#pragma once
// The module's shared search dialogs: created once at start-up, before the data module, and
// released at LibExit. Every caller uses these instances.

class QWidget;

namespace korva {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;

// In this order: F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report,
// each a hidden child of `owner`; and the browse windows' filter command gets its builder
// (TF_FiltroGlobal, made fresh for every use, also a child of `owner`).
void CreateSearchDialogs(QWidget *owner);
// In the same order; each reference is cleared before its dialog goes. The filter command is
// left without a builder.
void ReleaseSearchDialogs();

} // namespace korva
