<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>korva::SearchForm</name>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_DetailGrid2</name>
    <message>
        <source>&amp;Novo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_EntryGrid2</name>
    <message>
        <source>&amp;Novo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_FiltroGlobal</name>
    <message>
        <source>Filtro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Igual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diferente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menor ou Igual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maior ou Igual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Período</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abre Parênteses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fecha Parênteses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critério</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estilo válido : DD/MM/AAAA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_PesquisaGlobal5Report</name>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
