<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>korva::ExportaColetor</name>
    <message>
        <source>Confirma exportação de arquivo?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportação de arquivo Concluída!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro ao formatar campo do arquivo!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifique Lay-Out de Exportação de dados e tente novamente! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ocorreu um erro inesperado na execução das instruções SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifique as instruções em SQL da tabela &quot;Lay-out exportação dados&quot; e tente novamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A coluna %1 é de um tipo que a tabela dBASE não recebe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A conversão da tabela %1 não gerou o arquivo %2.
%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::ImportaColetor</name>
    <message>
        <source>Abrir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Todos os arquivos (*);;Tabelas dBASE (*.DBF *.dbf);;Arquivos texto (*.TXT *.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirma importação de arquivo?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importação de arquivo Concluída!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A conversão do arquivo %1 não gerou a tabela %2.
%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_Balanco_Materiais_Contagem</name>
    <message>
        <source>Balanço de Materiais - Contagem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nº Contagem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Código Barras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desta Estação de Trabalho</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Leituras </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Un. Medida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Somente é permitido informar materiais! Por favor verifique!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falha na leitura da etiqueta: o texto lido tem mais de %1 caracteres!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falha ao obter o Material na leitura da etiqueta!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falha ao obter o Material na leitura da etiqueta de &quot;Prefixo 2&quot;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falha ao obter a &quot;Quantidade&quot; na leitura da etiqueta de &quot;Prefixo 2&quot;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A &quot;Quantidade&quot; da etiqueta de &quot;Prefixo 2&quot; deve ser maior que zero e menor que 1.000.000, com até 6 casas decimais!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_Contagem_Balanco</name>
    <message>
        <source>Balanço de Materiais</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nº Contagem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Situação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_Contagem_Balanco_Detalhe</name>
    <message>
        <source>Detalhes do Balanço de Materiais</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nº Contagem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Situação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pesquisa almoxarifados (F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atualiza Estoque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pasta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conferida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dif.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Und.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adiciona um item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifica o item corrente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui o item corrente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprime Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importar arquivo de conferência</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Im&amp;portar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gerar arquivo coletor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;CodBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Finalizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finalizar Inventário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Desfazer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desfazer Inventário</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korva::TF_Contagem_Balanco_Detalhe_Item</name>
    <message>
        <source>Detalhes Item Balanço</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pesquisa materiais (F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantidade1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pesquisa unidades (F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantidade2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantidade3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
