<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>korva::EtiquetaLida</name>
    <message>
        <source>Falha na leitura da etiqueta: o texto lido tem mais de %1 caracteres!</source>
        <translation>Label reading failed: the text read has more than %1 characters!</translation>
    </message>
    <message>
        <source>Falha ao obter o Material na leitura da etiqueta!</source>
        <translation>Failed to get the Material when reading the label!</translation>
    </message>
    <message>
        <source>Falha ao obter o Material na leitura da etiqueta de &quot;Prefixo 2&quot;!</source>
        <translation>Failed to get the Material when reading the &quot;Prefix 2&quot; label!</translation>
    </message>
    <message>
        <source>Falha ao obter a &quot;Quantidade&quot; na leitura da etiqueta de &quot;Prefixo 2&quot;!</source>
        <translation>Failed to get the &quot;Quantity&quot; when reading the &quot;Prefix 2&quot; label!</translation>
    </message>
    <message>
        <source>A &quot;Quantidade&quot; da etiqueta de &quot;Prefixo 2&quot; deve ser maior que zero e menor que 1.000.000, com até 6 casas decimais!</source>
        <translation>The &quot;Quantity&quot; of the &quot;Prefix 2&quot; label must be greater than zero and less than 1.000.000, with up to 6 decimal places!</translation>
    </message>
</context>
<context>
    <name>korva::ExportaColetor</name>
    <message>
        <source>Confirma exportação de arquivo?</source>
        <translation>Confirm the file export?</translation>
    </message>
    <message>
        <source>Exportação de arquivo Concluída!</source>
        <translation>File export completed!</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1: %2</source>
        <translation>Could not create the file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>A coluna %1 é de um tipo que a tabela dBASE não recebe.</source>
        <translation>Column %1 is of a type the dBASE table does not accept.</translation>
    </message>
    <message>
        <source>A conversão da tabela %1 não gerou o arquivo %2.
%3</source>
        <translation>Converting the table %1 did not produce the file %2.
%3</translation>
    </message>
    <message>
        <source>Erro ao formatar campo do arquivo!
Verifique Lay-Out de Exportação de dados e tente novamente! 

%1</source>
        <translation>Error formatting a field of the file!
Check the data Export Layout and try again! 

%1</translation>
    </message>
    <message>
        <source>Ocorreu um erro inesperado na execução das instruções SQL
Verifique as instruções em SQL da tabela &quot;Lay-out exportação dados&quot; e tente novamente</source>
        <translation>An unexpected error occurred while running the SQL statements
Check the SQL statements of the table &quot;Lay-out exportação dados&quot; and try again</translation>
    </message>
</context>
<context>
    <name>korva::ImportaColetor</name>
    <message>
        <source>Abrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Todos os arquivos (*);;Tabelas dBASE (*.DBF *.dbf);;Arquivos texto (*.TXT *.txt)</source>
        <translation>All files (*);;dBASE tables (*.DBF *.dbf);;Text files (*.TXT *.txt)</translation>
    </message>
    <message>
        <source>Confirma importação de arquivo?</source>
        <translation>Confirm the file import?</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>Could not read the file %1: %2</translation>
    </message>
    <message>
        <source>A conversão do arquivo %1 não gerou a tabela %2.
%3</source>
        <translation>Converting the file %1 did not produce the table %2.
%3</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source> - Erro no registro %1 - %2</source>
        <translation> - Error in record %1 - %2</translation>
    </message>
    <message>
        <source>Importando o arquivo %1...</source>
        <translation>Importing the file %1...</translation>
    </message>
    <message>
        <source>Importação de arquivo cancelada: nada foi importado.</source>
        <translation>File import cancelled: nothing was imported.</translation>
    </message>
    <message>
        <source>O formato &quot;%1&quot; do campo %2 não é suportado na importação.</source>
        <translation>The format &quot;%1&quot; of field %2 is not supported by the import.</translation>
    </message>
    <message>
        <source>Campo %1: &quot;%2&quot; </source>
        <translation>Field %1: &quot;%2&quot; </translation>
    </message>
    <message>
        <source>está em UTF-8; o arquivo do coletor deve estar em Windows-1252.</source>
        <translation>is in UTF-8; the collector file must be in Windows-1252.</translation>
    </message>
    <message>
        <source>não é um número no formato %1.</source>
        <translation>is not a number in the format %1.</translation>
    </message>
    <message>
        <source>não é uma data no formato %1.</source>
        <translation>is not a date in the format %1.</translation>
    </message>
    <message>
        <source>O campo %1 do lay-out não é texto (C) nem número (N): o arquivo do coletor não tem outros tipos de campo.</source>
        <translation>Layout field %1 is neither text (C) nor number (N): the collector file has no other field types.</translation>
    </message>
    <message>
        <source>O campo %1 do lay-out tem decimais (formato %2): o arquivo do coletor tem só números inteiros.</source>
        <translation>Layout field %1 has decimals (format %2): the collector file holds whole numbers only.</translation>
    </message>
    <message>
        <source>O campo %1 do lay-out tem tamanho %2: a tabela dBASE do coletor recebe textos de até 254 posições e números de até 19.</source>
        <translation>Layout field %1 has size %2: the collector&apos;s dBASE table takes texts of up to 254 characters and numbers of up to 19 digits.</translation>
    </message>
    <message>
        <source>O nome do campo %1 do lay-out não serve para a tabela dBASE do coletor: cada campo tem o seu, de até 10 letras, números ou _, sem começar por número.</source>
        <translation>The name of layout field %1 does not fit the collector&apos;s dBASE table: each field needs its own name of up to 10 letters, digits or _, not starting with a digit.</translation>
    </message>
    <message>
        <source>Os tipos de registro %1 e %2 do lay-out têm campos diferentes: o arquivo do coletor tem um só tipo de registro.</source>
        <translation>Layout record types %1 and %2 have different fields: the collector file has a single record type.</translation>
    </message>
    <message>
        <source>O registro não gravou nenhum item na contagem.</source>
        <translation>The record wrote no item into the count.</translation>
    </message>
    <message>
        <source>o material não foi informado.</source>
        <translation>the material is missing.</translation>
    </message>
    <message>
        <source>não é um material cadastrado.</source>
        <translation>is not a registered material.</translation>
    </message>
    <message>
        <source>não é um material de tipo &quot;M&quot; (o seu tipo é &quot;%1&quot;).</source>
        <translation>is not a material of type &quot;M&quot; (its type is &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>a quantidade não pode ser negativa.</source>
        <translation>the quantity cannot be negative.</translation>
    </message>
    <message>
        <source>Importação de arquivo Concluída!
Arquivo: %1
Registros lidos: %2
Registros aplicados: %3</source>
        <translation>File import completed!
File: %1
Records read: %2
Records applied: %3</translation>
    </message>
    <message>
        <source>O lay-out de importação não tem campos: nenhum registro do arquivo seria aplicado.</source>
        <translation>The import layout has no fields: no record of the file would be applied.</translation>
    </message>
    <message>
        <source>Linha em branco: não há registro nela.</source>
        <translation>Blank line: there is no record on it.</translation>
    </message>
    <message>
        <source>não é de nenhum tipo de registro do lay-out.</source>
        <translation>is of no record type of the layout.</translation>
    </message>
    <message>
        <source>A linha tem %1 registros do tipo %2, de %3 caracteres; o lay-out tem um registro por linha.</source>
        <translation>The line holds %1 records of type %2, of %3 characters; the layout has one record per line.</translation>
    </message>
    <message>
        <source>O registro tem %1 caracteres; os do tipo %2 têm %3.</source>
        <translation>The record has %1 characters; those of type %2 have %3.</translation>
    </message>
    <message>
        <source>tem um caractere nulo (byte 0).</source>
        <translation>holds a null character (byte 0).</translation>
    </message>
    <message>
        <source>O arquivo começa com a marca de UTF-8 (BOM, bytes EF BB BF): foi gravado em UTF-8, e o arquivo do coletor deve estar em Windows-1252.</source>
        <translation>The file begins with the UTF-8 mark (BOM, bytes EF BB BF): it was written in UTF-8, and the collector file must be in Windows-1252.</translation>
    </message>
    <message>
        <source>O arquivo %1 está vazio: não há registro a importar.</source>
        <translation>The file %1 is empty: there is no record to import.</translation>
    </message>
    <message>
        <source>A tabela dBASE %1 não foi lida: o seu cabeçalho conta %2 registros, mas o arquivo tem %3.</source>
        <translation>The dBASE table %1 was not read: its header counts %2 records, but the file holds %3.</translation>
    </message>
    <message>
        <source>não é um número.</source>
        <translation>is not a number.</translation>
    </message>
    <message>
        <source>O conteúdo deste arquivo já foi importado nesta contagem em %1 por %2 (arquivo %3, %4 registros aplicados).
Importá-lo de novo soma as suas quantidades outra vez. Deseja importá-lo de novo?</source>
        <translation>The content of this file was already imported into this count on %1 by %2 (file %3, %4 records applied).
Importing it again adds its quantities once more. Do you want to import it again?</translation>
    </message>
</context>
<context>
    <name>korva::JanelaErrosImportacao</name>
    <message>
        <source>Erros na importação do arquivo</source>
        <translation>Errors in the file import</translation>
    </message>
    <message>
        <source>O arquivo %1 não foi importado: nada foi gravado.
Registros lidos: %2. Erros: %3.</source>
        <translation>The file %1 was not imported: nothing was saved.
Records read: %2. Errors: %3.</translation>
    </message>
    <message>
        <source>A lista mostra os primeiros %1 erros.</source>
        <translation>The list shows the first %1 errors.</translation>
    </message>
    <message>
        <source>&amp;Salvar...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Salvar lista de erros</source>
        <translation>Save error list</translation>
    </message>
    <message>
        <source>Gravar a lista de erros no arquivo:</source>
        <translation>Write the error list into the file:</translation>
    </message>
    <message>
        <source>Lista de erros gravada em %1.</source>
        <translation>Error list written to %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar a lista de erros em %1: %2</source>
        <translation>Could not write the error list to %1: %2</translation>
    </message>
</context>
<context>
    <name>korva::TF_Balanco_Materiais_Contagem</name>
    <message>
        <source>Balanço de Materiais - Contagem</source>
        <translation>Materials Stock Count - Counting</translation>
    </message>
    <message>
        <source>Nº Contagem</source>
        <translation>Count No.</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Código Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Lido</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Desta Estação de Trabalho</source>
        <translation>This Workstation</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>All Workstations</translation>
    </message>
    <message>
        <source> Leituras </source>
        <translation> Readings </translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Un. Medida</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Somente é permitido informar materiais! Por favor verifique!</source>
        <translation>Only materials may be entered! Please check!</translation>
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Etiqueta lida: %1</source>
        <translation>Label read: %1</translation>
    </message>
    <message>
        <source>&amp;Desfazer leitura</source>
        <translation>&amp;Undo reading</translation>
    </message>
    <message>
        <source>Exclui a última leitura desta estação de trabalho</source>
        <translation>Deletes this workstation&apos;s last reading</translation>
    </message>
    <message>
        <source>Esta estação de trabalho não tem leitura nesta contagem.</source>
        <translation>This workstation has no reading in this count.</translation>
    </message>
    <message>
        <source>Excluir a última leitura desta estação de trabalho?
Material: %1 - %2
Quantidade: %3 %4
Etiqueta lida: %5
Lida em: %6</source>
        <translation>Delete this workstation&apos;s last reading?
Material: %1 - %2
Quantity: %3 %4
Label read: %5
Read at: %6</translation>
    </message>
    <message>
        <source>A leitura já não existe: foi excluída por outro usuário.</source>
        <translation>The reading no longer exists: another user deleted it.</translation>
    </message>
</context>
<context>
    <name>korva::TF_Contagem_Balanco</name>
    <message>
        <source>Balanço de Materiais</source>
        <translation>Materials Stock Count</translation>
    </message>
    <message>
        <source>Nº Contagem</source>
        <translation>Count No.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>O inventário %1 tem %2 item(ns) e %3 leitura(s) por código de barras. Excluir o inventário com todos eles?</source>
        <translation>Stock count %1 has %2 item(s) and %3 barcode reading(s). Delete the stock count with all of them?</translation>
    </message>
</context>
<context>
    <name>korva::TF_Contagem_Balanco_Detalhe</name>
    <message>
        <source>Detalhes do Balanço de Materiais</source>
        <translation>Materials Stock Count Details</translation>
    </message>
    <message>
        <source>Nº Contagem</source>
        <translation>Count No.</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Pesquisa almoxarifados (F3)</source>
        <translation>Search warehouses (F3)</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Atualiza Estoque</source>
        <translation>Update Stock</translation>
    </message>
    <message>
        <source>Pasta</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Conferida</source>
        <translation>Counted</translation>
    </message>
    <message>
        <source>Dif.</source>
        <translation>Diff.</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Unit Value</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Q1</source>
        <translation>Q1</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Un.</translation>
    </message>
    <message>
        <source>Q2</source>
        <translation>Q2</translation>
    </message>
    <message>
        <source>Q3</source>
        <translation>Q3</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Adiciona um item</source>
        <translation>Adds an item</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>Modifica o item corrente</source>
        <translation>Modifies the current item</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o item corrente</source>
        <translation>Deletes the current item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime Documento</source>
        <translation>Prints Document</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>Importar arquivo de conferência</source>
        <translation>Import count file</translation>
    </message>
    <message>
        <source>Im&amp;portar</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Gerar arquivo coletor</source>
        <translation>Generate collector file</translation>
    </message>
    <message>
        <source>&amp;CodBar</source>
        <translation>&amp;Barcode</translation>
    </message>
    <message>
        <source>&amp;Finalizar</source>
        <translation>&amp;Finalize</translation>
    </message>
    <message>
        <source>Finalizar Inventário</source>
        <translation>Finalize Stock Count</translation>
    </message>
    <message>
        <source>&amp;Desfazer</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Desfazer Inventário</source>
        <translation>Undo Stock Count</translation>
    </message>
    <message>
        <source>Finalizado com sucesso o processo de Contagem de estoque para este Inventário!</source>
        <translation>The stock counting process of this Stock Count was finalized successfully!</translation>
    </message>
    <message>
        <source>Desfeito com sucesso o processo de Finalização de Contagem de estoque para este Inventário!</source>
        <translation>The finalization of the stock counting process of this Stock Count was undone successfully!</translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado ou não esta ativo !</source>
        <translation>Warehouse not registered or not active!</translation>
    </message>
    <message>
        <source>ATENÇÃO: o valor unitário deve ser maior que ZERO !</source>
        <translation>ATTENTION: the unit value must be greater than ZERO!</translation>
    </message>
    <message>
        <source>Somente é permitido informar materiais! Por favor verifique!</source>
        <translation>Only materials may be entered! Please check!</translation>
    </message>
    <message>
        <source>Atenção! Ao excluir este item será excluído também todas as contagens por código de barras realizadas. Confirma a Operação?</source>
        <translation>Attention! Deleting this item also deletes all the barcode counts made for it. Confirm the Operation?</translation>
    </message>
    <message>
        <source>Unidade Medida(%1) inválida para a 1° quantidade !</source>
        <translation>Unit of Measure(%1) invalid for the 1st quantity!</translation>
    </message>
    <message>
        <source>Unidade Medida(%1) inválida para a 2° quantidade !</source>
        <translation>Unit of Measure(%1) invalid for the 2nd quantity!</translation>
    </message>
    <message>
        <source>Unidade Medida(%1) inválida para a 3° quantidade !</source>
        <translation>Unit of Measure(%1) invalid for the 3rd quantity!</translation>
    </message>
    <message>
        <source>Não é possível %1 a operação. Não existem materiais informados para este inventário!</source>
        <translation>Cannot %1 the operation. No materials were entered for this stock count!</translation>
    </message>
    <message>
        <source>Não é possível %1 a operação. Não existem leituras por Codbar para este inventário!</source>
        <translation>Cannot %1 the operation. There are no barcode readings for this stock count!</translation>
    </message>
    <message>
        <source>Não é possível Finalizar a operação. Existe um inventário com o numero %1, posterior a este, com o mesmo almoxarifado</source>
        <translation>Cannot Finalize the operation. There is a stock count with number %1, later than this one, for the same warehouse</translation>
    </message>
    <message>
        <source>Existe um inventario anterior a este com o numero %1

Deseja continuar assim mesmo?</source>
        <translation>There is a stock count earlier than this one with number %1

Do you want to continue anyway?</translation>
    </message>
    <message>
        <source>Deseja finalizar a contagem de Materiais?</source>
        <translation>Do you want to finalize the Materials count?</translation>
    </message>
    <message>
        <source>Deseja desfazer a finalização da contagem de Materiais?

Obs: &quot;Os lançamentos de estoque serão excluídos e o saldo voltará ao que era antes&quot;.</source>
        <translation>Do you want to undo the finalization of the Materials count?

Note: &quot;The stock entries will be deleted and the balance will return to what it was before&quot;.</translation>
    </message>
    <message>
        <source>Não é possível Desfazer a operação. Existe um inventário com o numero %1, posterior a este, com o mesmo almoxarifado</source>
        <translation>Cannot Undo the operation. There is a stock count with number %1, later than this one, for the same warehouse</translation>
    </message>
    <message>
        <source>Somente itens com diferença</source>
        <translation>Only items with a difference</translation>
    </message>
    <message>
        <source>Itens com falta: %1, valor %2    Itens com sobra: %3, valor %4</source>
        <translation>Items short: %1, value %2    Items over: %3, value %4</translation>
    </message>
    <message>
        <source>A data da contagem (%1) é posterior à data de hoje. Confirma a data?</source>
        <translation>The count date (%1) is after today. Confirm the date?</translation>
    </message>
    <message>
        <source>Ajustes a lançar: %1 material(is).
Faltas: %2, quantidade %3, valor %4.
Sobras: %5, quantidade %6, valor %7.</source>
        <translation>Adjustments to post: %1 material(s).
Shortages: %2, quantity %3, value %4.
Surpluses: %5, quantity %6, value %7.</translation>
    </message>
    <message>
        <source>%1 - %2: %3 na contagem, %4 agora</source>
        <translation>%1 - %2: %3 when counted, %4 now</translation>
    </message>
    <message>
        <source>e mais %1 materiais</source>
        <translation>and %1 more materials</translation>
    </message>
    <message>
        <source>O estoque destes materiais mudou depois de contados:

%1

Deseja finalizar assim mesmo? (Não: recontar antes)</source>
        <translation>The stock of these materials changed after they were counted:

%1

Finalize anyway? (No: count them again first)</translation>
    </message>
    <message>
        <source>Importa&amp;ções</source>
        <translation>Impor&amp;ts</translation>
    </message>
    <message>
        <source>Arquivos importados na contagem</source>
        <translation>Files imported into the count</translation>
    </message>
    <message>
        <source>O inventário %1 foi excluído por outro usuário.</source>
        <translation>Count %1 was deleted by another user.</translation>
    </message>
</context>
<context>
    <name>korva::TF_Contagem_Balanco_Detalhe_Item</name>
    <message>
        <source>Detalhes Item Balanço</source>
        <translation>Stock Count Item Details</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Pesquisa materiais (F3)</source>
        <translation>Search materials (F3)</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Quantidade1</source>
        <translation>Quantity1</translation>
    </message>
    <message>
        <source>Unid.</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Pesquisa unidades (F3)</source>
        <translation>Search units (F3)</translation>
    </message>
    <message>
        <source>Quantidade2</source>
        <translation>Quantity2</translation>
    </message>
    <message>
        <source>Quantidade3</source>
        <translation>Quantity3</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Unit Value</translation>
    </message>
    <message>
        <source>Atenção! Para este material é obrigatório a contagem por Código de Barras!</source>
        <translation>Attention! This material must be counted by Barcode!</translation>
    </message>
    <message>
        <source>O material %1 já está neste inventário, com %2 %3 contados. As quantidades propostas são zero: informe só o que for contado a mais (em outro local, por exemplo).</source>
        <translation>Material %1 is already in this stock count, with %2 %3 counted. The proposed quantities are zero: enter only what is counted in addition (in another location, for example).</translation>
    </message>
    <message>
        <source>A quantidade contada não pode ser negativa. Informe zero ou mais.</source>
        <translation>The counted quantity cannot be negative. Enter zero or more.</translation>
    </message>
</context>
<context>
    <name>korva::TF_Imprime_Contagem_Balanco</name>
    <message>
        <source>Contagem Balanço</source>
        <translation>Stock Count</translation>
    </message>
    <message>
        <source>Data :</source>
        <translation>Date :</translation>
    </message>
    <message>
        <source>Almoxarifado :</source>
        <translation>Warehouse :</translation>
    </message>
    <message>
        <source>Usuário :</source>
        <translation>User :</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Conferida</source>
        <translation>Counted</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Qtdade1</source>
        <translation>Qty1</translation>
    </message>
    <message>
        <source>Un.</source>
        <translation>Un.</translation>
    </message>
    <message>
        <source>Qtdade2</source>
        <translation>Qty2</translation>
    </message>
    <message>
        <source>Qtdade3</source>
        <translation>Qty3</translation>
    </message>
    <message>
        <source>Total :</source>
        <translation>Total :</translation>
    </message>
    <message>
        <source>Total de Itens :</source>
        <translation>Total Items :</translation>
    </message>
    <message>
        <source>Contagem Balanço : %1</source>
        <translation>Stock Count : %1</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalized</translation>
    </message>
    <message>
        <source>Contagem Balanço (às cegas) : %1</source>
        <translation>Stock Count (blind) : %1</translation>
    </message>
    <message>
        <source>Situação :</source>
        <translation>Status :</translation>
    </message>
    <message>
        <source>Endereço :</source>
        <translation>Location :</translation>
    </message>
    <message>
        <source>Total do material</source>
        <translation>Material total</translation>
    </message>
    <message>
        <source>Faltas :</source>
        <translation>Shortages :</translation>
    </message>
    <message>
        <source>Itens com falta :</source>
        <translation>Items short :</translation>
    </message>
    <message>
        <source>Sobras :</source>
        <translation>Surpluses :</translation>
    </message>
    <message>
        <source>Itens com sobra :</source>
        <translation>Items over :</translation>
    </message>
    <message>
        <source>Quantidade contada</source>
        <translation>Quantity counted</translation>
    </message>
    <message>
        <source>Contador</source>
        <translation>Counter</translation>
    </message>
    <message>
        <source>Conferente</source>
        <translation>Checker</translation>
    </message>
    <message>
        <source>Supervisor</source>
        <translation>Supervisor</translation>
    </message>
    <message>
        <source>Data : ____/____/________</source>
        <translation>Date : ____/____/________</translation>
    </message>
    <message>
        <source>Sem endereço</source>
        <translation>No location</translation>
    </message>
    <message>
        <source>Grave os itens da contagem antes de imprimir a folha.</source>
        <translation>Save the count&apos;s items before printing the sheet.</translation>
    </message>
    <message>
        <source>Imprimir a folha às cegas para os contadores (sem estoque, diferença e valor)?
Sim: folha às cegas.  Não: folha completa.</source>
        <translation>Print the blind sheet for the counters (without stock, difference and value)?
Yes: blind sheet.  No: full sheet.</translation>
    </message>
</context>
<context>
    <name>korva::TituloColuna</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>korva::coletor</name>
    <message>
        <source>Não foi possível gravar o arquivo de comandos %1: %2</source>
        <translation>Could not write the command file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível executar o arquivo de comandos %1: %2</source>
        <translation>Could not run the command file %1: %2</translation>
    </message>
    <message>
        <source>A conversão do arquivo do coletor não terminou em %1 segundos e foi interrompida.</source>
        <translation>The conversion of the collector file did not finish in %1 seconds and was stopped.</translation>
    </message>
    <message>
        <source>O arquivo de comandos %1 não terminou: %2</source>
        <translation>The command file %1 did not finish: %2</translation>
    </message>
    <message>
        <source>Lay-Out de Importação não foi encontrado!</source>
        <translation>Import Layout not found!</translation>
    </message>
    <message>
        <source>Lay-Out de Exportação não foi encontrado!</source>
        <translation>Export Layout not found!</translation>
    </message>
    <message>
        <source>Importação de arquivo</source>
        <translation>File import</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Erros encontrados: %1 — %2</source>
        <translation>Errors found: %1 — %2</translation>
    </message>
</context>
<context>
    <name>korva::coletor::JanelaImportacoes</name>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>Could not read the file %1: %2</translation>
    </message>
    <message>
        <source>Importações da contagem</source>
        <translation>Imports of the count</translation>
    </message>
    <message>
        <source>Arquivos importados na contagem %1.</source>
        <translation>Files imported into count %1.</translation>
    </message>
    <message>
        <source>Arquivos importados na contagem %1. A contagem está finalizada: nenhuma importação pode ser desfeita.</source>
        <translation>Files imported into count %1. The count is finalised: no import can be taken back.</translation>
    </message>
    <message>
        <source>Data e hora</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Lidos</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Aplicados</source>
        <translation>Applied</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Lay-out</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Tamanho (bytes)</source>
        <translation>Size (bytes)</translation>
    </message>
    <message>
        <source>&amp;Desfazer importação</source>
        <translation>&amp;Take back import</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Desfeita em %1 por %2 (%3 itens excluídos)</source>
        <translation>Taken back on %1 by %2 (%3 items deleted)</translation>
    </message>
    <message>
        <source>Importada</source>
        <translation>Imported</translation>
    </message>
    <message>
        <source>Desfazer a importação do arquivo %1 de %2?
Os %3 itens que ela incluiu serão excluídos da contagem.</source>
        <translation>Take back the import of file %1 of %2?
The %3 items it added will be deleted from the count.</translation>
    </message>
    <message>
        <source>Importação do arquivo %1 desfeita: %2 itens excluídos.</source>
        <translation>Import of file %1 taken back: %2 items deleted.</translation>
    </message>
</context>
</TS>
