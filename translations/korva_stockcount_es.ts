<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>korva::EtiquetaLida</name>
    <message>
        <source>Falha na leitura da etiqueta: o texto lido tem mais de %1 caracteres!</source>
        <translation>Falla en la lectura de la etiqueta: ¡el texto leído tiene más de %1 caracteres!</translation>
    </message>
    <message>
        <source>Falha ao obter o Material na leitura da etiqueta!</source>
        <translation>¡Falla al obtener el Material en la lectura de la etiqueta!</translation>
    </message>
    <message>
        <source>Falha ao obter o Material na leitura da etiqueta de &quot;Prefixo 2&quot;!</source>
        <translation>¡Falla al obtener el Material en la lectura de la etiqueta de &quot;Prefijo 2&quot;!</translation>
    </message>
    <message>
        <source>Falha ao obter a &quot;Quantidade&quot; na leitura da etiqueta de &quot;Prefixo 2&quot;!</source>
        <translation>¡Falla al obtener la &quot;Cantidad&quot; en la lectura de la etiqueta de &quot;Prefijo 2&quot;!</translation>
    </message>
    <message>
        <source>A &quot;Quantidade&quot; da etiqueta de &quot;Prefixo 2&quot; deve ser maior que zero e menor que 1.000.000, com até 6 casas decimais!</source>
        <translation>¡La &quot;Cantidad&quot; de la etiqueta de &quot;Prefijo 2&quot; debe ser mayor que cero y menor que 1.000.000, con hasta 6 decimales!</translation>
    </message>
</context>
<context>
    <name>korva::ExportaColetor</name>
    <message>
        <source>Confirma exportação de arquivo?</source>
        <translation>¿Confirma la exportación del archivo?</translation>
    </message>
    <message>
        <source>Exportação de arquivo Concluída!</source>
        <translation>¡Exportación de archivo concluida!</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1: %2</source>
        <translation>No fue posible crear el archivo %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No fue posible grabar el archivo %1: %2</translation>
    </message>
    <message>
        <source>A coluna %1 é de um tipo que a tabela dBASE não recebe.</source>
        <translation>La columna %1 es de un tipo que la tabla dBASE no admite.</translation>
    </message>
    <message>
        <source>A conversão da tabela %1 não gerou o arquivo %2.
%3</source>
        <translation>La conversión de la tabla %1 no generó el archivo %2.
%3</translation>
    </message>
    <message>
        <source>Erro ao formatar campo do arquivo!
Verifique Lay-Out de Exportação de dados e tente novamente! 

%1</source>
        <translation>¡Error al formatear un campo del archivo!
¡Verifique el Lay-Out de Exportación de datos e intente nuevamente! 

%1</translation>
    </message>
    <message>
        <source>Ocorreu um erro inesperado na execução das instruções SQL
Verifique as instruções em SQL da tabela &quot;Lay-out exportação dados&quot; e tente novamente</source>
        <translation>Ocurrió un error inesperado en la ejecución de las instrucciones SQL
Verifique las instrucciones SQL de la tabla &quot;Lay-out exportação dados&quot; e intente nuevamente</translation>
    </message>
</context>
<context>
    <name>korva::ImportaColetor</name>
    <message>
        <source>Abrir</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Todos os arquivos (*);;Tabelas dBASE (*.DBF *.dbf);;Arquivos texto (*.TXT *.txt)</source>
        <translation>Todos los archivos (*);;Tablas dBASE (*.DBF *.dbf);;Archivos de texto (*.TXT *.txt)</translation>
    </message>
    <message>
        <source>Confirma importação de arquivo?</source>
        <translation>¿Confirma la importación del archivo?</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>No fue posible leer el archivo %1: %2</translation>
    </message>
    <message>
        <source>A conversão do arquivo %1 não gerou a tabela %2.
%3</source>
        <translation>La conversión del archivo %1 no generó la tabla %2.
%3</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
    <message>
        <source> - Erro no registro %1 - %2</source>
        <translation> - Error en el registro %1 - %2</translation>
    </message>
    <message>
        <source>Importando o arquivo %1...</source>
        <translation>Importando el archivo %1...</translation>
    </message>
    <message>
        <source>Importação de arquivo cancelada: nada foi importado.</source>
        <translation>Importación de archivo cancelada: no se importó nada.</translation>
    </message>
    <message>
        <source>O formato &quot;%1&quot; do campo %2 não é suportado na importação.</source>
        <translation>El formato &quot;%1&quot; del campo %2 no se admite en la importación.</translation>
    </message>
    <message>
        <source>Campo %1: &quot;%2&quot; </source>
        <translation>Campo %1: &quot;%2&quot; </translation>
    </message>
    <message>
        <source>está em UTF-8; o arquivo do coletor deve estar em Windows-1252.</source>
        <translation>está en UTF-8; el archivo del colector debe estar en Windows-1252.</translation>
    </message>
    <message>
        <source>não é um número no formato %1.</source>
        <translation>no es un número en el formato %1.</translation>
    </message>
    <message>
        <source>não é uma data no formato %1.</source>
        <translation>no es una fecha en el formato %1.</translation>
    </message>
    <message>
        <source>O campo %1 do lay-out não é texto (C) nem número (N): o arquivo do coletor não tem outros tipos de campo.</source>
        <translation>El campo %1 del lay-out no es texto (C) ni número (N): el archivo del colector no tiene otros tipos de campo.</translation>
    </message>
    <message>
        <source>O campo %1 do lay-out tem decimais (formato %2): o arquivo do coletor tem só números inteiros.</source>
        <translation>El campo %1 del lay-out tiene decimales (formato %2): el archivo del colector solo tiene números enteros.</translation>
    </message>
    <message>
        <source>O campo %1 do lay-out tem tamanho %2: a tabela dBASE do coletor recebe textos de até 254 posições e números de até 19.</source>
        <translation>El campo %1 del lay-out tiene tamaño %2: la tabla dBASE del colector recibe textos de hasta 254 posiciones y números de hasta 19.</translation>
    </message>
    <message>
        <source>O nome do campo %1 do lay-out não serve para a tabela dBASE do coletor: cada campo tem o seu, de até 10 letras, números ou _, sem começar por número.</source>
        <translation>El nombre del campo %1 del lay-out no sirve para la tabla dBASE del colector: cada campo tiene el suyo, de hasta 10 letras, números o _, sin empezar por un número.</translation>
    </message>
    <message>
        <source>Os tipos de registro %1 e %2 do lay-out têm campos diferentes: o arquivo do coletor tem um só tipo de registro.</source>
        <translation>Los tipos de registro %1 y %2 del lay-out tienen campos diferentes: el archivo del colector tiene un solo tipo de registro.</translation>
    </message>
    <message>
        <source>O registro não gravou nenhum item na contagem.</source>
        <translation>El registro no grabó ningún ítem en el recuento.</translation>
    </message>
    <message>
        <source>o material não foi informado.</source>
        <translation>el material no fue informado.</translation>
    </message>
    <message>
        <source>não é um material cadastrado.</source>
        <translation>no es un material registrado.</translation>
    </message>
    <message>
        <source>não é um material de tipo &quot;M&quot; (o seu tipo é &quot;%1&quot;).</source>
        <translation>no es un material de tipo &quot;M&quot; (su tipo es &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>a quantidade não pode ser negativa.</source>
        <translation>la cantidad no puede ser negativa.</translation>
    </message>
    <message>
        <source>Importação de arquivo Concluída!
Arquivo: %1
Registros lidos: %2
Registros aplicados: %3</source>
        <translation>¡Importación de archivo concluida!
Archivo: %1
Registros leídos: %2
Registros aplicados: %3</translation>
    </message>
    <message>
        <source>O lay-out de importação não tem campos: nenhum registro do arquivo seria aplicado.</source>
        <translation>El lay-out de importación no tiene campos: ningún registro del archivo sería aplicado.</translation>
    </message>
    <message>
        <source>Linha em branco: não há registro nela.</source>
        <translation>Línea en blanco: no hay registro en ella.</translation>
    </message>
    <message>
        <source>não é de nenhum tipo de registro do lay-out.</source>
        <translation>no es de ningún tipo de registro del lay-out.</translation>
    </message>
    <message>
        <source>A linha tem %1 registros do tipo %2, de %3 caracteres; o lay-out tem um registro por linha.</source>
        <translation>La línea tiene %1 registros del tipo %2, de %3 caracteres; el lay-out tiene un registro por línea.</translation>
    </message>
    <message>
        <source>O registro tem %1 caracteres; os do tipo %2 têm %3.</source>
        <translation>El registro tiene %1 caracteres; los del tipo %2 tienen %3.</translation>
    </message>
    <message>
        <source>tem um caractere nulo (byte 0).</source>
        <translation>tiene un carácter nulo (byte 0).</translation>
    </message>
    <message>
        <source>O arquivo começa com a marca de UTF-8 (BOM, bytes EF BB BF): foi gravado em UTF-8, e o arquivo do coletor deve estar em Windows-1252.</source>
        <translation>El archivo comienza con la marca de UTF-8 (BOM, bytes EF BB BF): fue grabado en UTF-8, y el archivo del colector debe estar en Windows-1252.</translation>
    </message>
    <message>
        <source>O arquivo %1 está vazio: não há registro a importar.</source>
        <translation>El archivo %1 está vacío: no hay registro para importar.</translation>
    </message>
    <message>
        <source>A tabela dBASE %1 não foi lida: o seu cabeçalho conta %2 registros, mas o arquivo tem %3.</source>
        <translation>La tabla dBASE %1 no fue leída: su encabezado cuenta %2 registros, pero el archivo tiene %3.</translation>
    </message>
    <message>
        <source>não é um número.</source>
        <translation>no es un número.</translation>
    </message>
    <message>
        <source>O conteúdo deste arquivo já foi importado nesta contagem em %1 por %2 (arquivo %3, %4 registros aplicados).
Importá-lo de novo soma as suas quantidades outra vez. Deseja importá-lo de novo?</source>
        <translation>El contenido de este archivo ya fue importado en este conteo el %1 por %2 (archivo %3, %4 registros aplicados).
Importarlo de nuevo suma sus cantidades otra vez. ¿Desea importarlo de nuevo?</translation>
    </message>
</context>
<context>
    <name>korva::JanelaErrosImportacao</name>
    <message>
        <source>Erros na importação do arquivo</source>
        <translation>Errores en la importación del archivo</translation>
    </message>
    <message>
        <source>O arquivo %1 não foi importado: nada foi gravado.
Registros lidos: %2. Erros: %3.</source>
        <translation>El archivo %1 no fue importado: nada fue grabado.
Registros leídos: %2. Errores: %3.</translation>
    </message>
    <message>
        <source>A lista mostra os primeiros %1 erros.</source>
        <translation>La lista muestra los primeros %1 errores.</translation>
    </message>
    <message>
        <source>&amp;Salvar...</source>
        <translation>&amp;Guardar...</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Salvar lista de erros</source>
        <translation>Guardar lista de errores</translation>
    </message>
    <message>
        <source>Gravar a lista de erros no arquivo:</source>
        <translation>Grabar la lista de errores en el archivo:</translation>
    </message>
    <message>
        <source>Lista de erros gravada em %1.</source>
        <translation>Lista de errores grabada en %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar a lista de erros em %1: %2</source>
        <translation>No fue posible grabar la lista de errores en %1: %2</translation>
    </message>
</context>
<context>
    <name>korva::TF_Balanco_Materiais_Contagem</name>
    <message>
        <source>Balanço de Materiais - Contagem</source>
        <translation>Inventario de Materiales - Conteo</translation>
    </message>
    <message>
        <source>Nº Contagem</source>
        <translation>Nº Conteo</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Código Barras</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Lido</source>
        <translation>Leído</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Existencias</translation>
    </message>
    <message>
        <source>Desta Estação de Trabalho</source>
        <translation>De esta Estación de Trabajo</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source> Leituras </source>
        <translation> Lecturas </translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Un. Medida</source>
        <translation>Un. Medida</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>Somente é permitido informar materiais! Por favor verifique!</source>
        <translation>¡Solo se permite informar materiales! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation>Estación de Trabajo</translation>
    </message>
    <message>
        <source>Etiqueta lida: %1</source>
        <translation>Etiqueta leída: %1</translation>
    </message>
    <message>
        <source>&amp;Desfazer leitura</source>
        <translation>&amp;Deshacer lectura</translation>
    </message>
    <message>
        <source>Exclui a última leitura desta estação de trabalho</source>
        <translation>Elimina la última lectura de esta estación de trabajo</translation>
    </message>
    <message>
        <source>Esta estação de trabalho não tem leitura nesta contagem.</source>
        <translation>Esta estación de trabajo no tiene lecturas en este conteo.</translation>
    </message>
    <message>
        <source>Excluir a última leitura desta estação de trabalho?
Material: %1 - %2
Quantidade: %3 %4
Etiqueta lida: %5
Lida em: %6</source>
        <translation>¿Eliminar la última lectura de esta estación de trabajo?
Material: %1 - %2
Cantidad: %3 %4
Etiqueta leída: %5
Leída el: %6</translation>
    </message>
    <message>
        <source>A leitura já não existe: foi excluída por outro usuário.</source>
        <translation>La lectura ya no existe: otro usuario la eliminó.</translation>
    </message>
</context>
<context>
    <name>korva::TF_Contagem_Balanco</name>
    <message>
        <source>Balanço de Materiais</source>
        <translation>Inventario de Materiales</translation>
    </message>
    <message>
        <source>Nº Contagem</source>
        <translation>Nº Conteo</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Exist.</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>O inventário %1 tem %2 item(ns) e %3 leitura(s) por código de barras. Excluir o inventário com todos eles?</source>
        <translation>El inventario %1 tiene %2 ítem(s) y %3 lectura(s) por código de barras. ¿Eliminar el inventario con todos ellos?</translation>
    </message>
</context>
<context>
    <name>korva::TF_Contagem_Balanco_Detalhe</name>
    <message>
        <source>Detalhes do Balanço de Materiais</source>
        <translation>Detalles del Inventario de Materiales</translation>
    </message>
    <message>
        <source>Nº Contagem</source>
        <translation>Nº Conteo</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Pesquisa almoxarifados (F3)</source>
        <translation>Buscar almacenes (F3)</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Atualiza Estoque</source>
        <translation>Actualiza Existencias</translation>
    </message>
    <message>
        <source>Pasta</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Existencias</translation>
    </message>
    <message>
        <source>Conferida</source>
        <translation>Contada</translation>
    </message>
    <message>
        <source>Dif.</source>
        <translation>Dif.</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Valor Unitario</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Q1</source>
        <translation>C1</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Un.</translation>
    </message>
    <message>
        <source>Q2</source>
        <translation>C2</translation>
    </message>
    <message>
        <source>Q3</source>
        <translation>C3</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message>
        <source>Adiciona um item</source>
        <translation>Agrega un ítem</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>Modifica o item corrente</source>
        <translation>Modifica el ítem actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Exclui o item corrente</source>
        <translation>Elimina el ítem actual</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprime Documento</source>
        <translation>Imprime Documento</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Importar arquivo de conferência</source>
        <translation>Importar archivo de conteo</translation>
    </message>
    <message>
        <source>Im&amp;portar</source>
        <translation>Im&amp;portar</translation>
    </message>
    <message>
        <source>Gerar arquivo coletor</source>
        <translation>Generar archivo del colector</translation>
    </message>
    <message>
        <source>&amp;CodBar</source>
        <translation>&amp;CodBar</translation>
    </message>
    <message>
        <source>&amp;Finalizar</source>
        <translation>&amp;Finalizar</translation>
    </message>
    <message>
        <source>Finalizar Inventário</source>
        <translation>Finalizar Inventario</translation>
    </message>
    <message>
        <source>&amp;Desfazer</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>Desfazer Inventário</source>
        <translation>Deshacer Inventario</translation>
    </message>
    <message>
        <source>Finalizado com sucesso o processo de Contagem de estoque para este Inventário!</source>
        <translation>¡Finalizado con éxito el proceso de Conteo de existencias para este Inventario!</translation>
    </message>
    <message>
        <source>Desfeito com sucesso o processo de Finalização de Contagem de estoque para este Inventário!</source>
        <translation>¡Deshecho con éxito el proceso de Finalización del Conteo de existencias para este Inventario!</translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado ou não esta ativo !</source>
        <translation>¡Almacén no registrado o no está activo!</translation>
    </message>
    <message>
        <source>ATENÇÃO: o valor unitário deve ser maior que ZERO !</source>
        <translation>ATENCIÓN: ¡el valor unitario debe ser mayor que CERO!</translation>
    </message>
    <message>
        <source>Somente é permitido informar materiais! Por favor verifique!</source>
        <translation>¡Solo se permite informar materiales! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! Ao excluir este item será excluído também todas as contagens por código de barras realizadas. Confirma a Operação?</source>
        <translation>¡Atención! Al eliminar este ítem también se eliminarán todos los conteos por código de barras realizados. ¿Confirma la Operación?</translation>
    </message>
    <message>
        <source>Unidade Medida(%1) inválida para a 1° quantidade !</source>
        <translation>¡Unidad de Medida(%1) inválida para la 1ª cantidad!</translation>
    </message>
    <message>
        <source>Unidade Medida(%1) inválida para a 2° quantidade !</source>
        <translation>¡Unidad de Medida(%1) inválida para la 2ª cantidad!</translation>
    </message>
    <message>
        <source>Unidade Medida(%1) inválida para a 3° quantidade !</source>
        <translation>¡Unidad de Medida(%1) inválida para la 3ª cantidad!</translation>
    </message>
    <message>
        <source>Não é possível %1 a operação. Não existem materiais informados para este inventário!</source>
        <translation>No es posible %1 la operación. ¡No existen materiales informados para este inventario!</translation>
    </message>
    <message>
        <source>Não é possível %1 a operação. Não existem leituras por Codbar para este inventário!</source>
        <translation>No es posible %1 la operación. ¡No existen lecturas por código de barras para este inventario!</translation>
    </message>
    <message>
        <source>Não é possível Finalizar a operação. Existe um inventário com o numero %1, posterior a este, com o mesmo almoxarifado</source>
        <translation>No es posible Finalizar la operación. Existe un inventario con el número %1, posterior a este, con el mismo almacén</translation>
    </message>
    <message>
        <source>Existe um inventario anterior a este com o numero %1

Deseja continuar assim mesmo?</source>
        <translation>Existe un inventario anterior a este con el número %1

¿Desea continuar de todos modos?</translation>
    </message>
    <message>
        <source>Deseja finalizar a contagem de Materiais?</source>
        <translation>¿Desea finalizar el conteo de Materiales?</translation>
    </message>
    <message>
        <source>Deseja desfazer a finalização da contagem de Materiais?

Obs: &quot;Os lançamentos de estoque serão excluídos e o saldo voltará ao que era antes&quot;.</source>
        <translation>¿Desea deshacer la finalización del conteo de Materiales?

Obs.: &quot;Los movimientos de existencias se eliminarán y el saldo volverá a ser el de antes&quot;.</translation>
    </message>
    <message>
        <source>Não é possível Desfazer a operação. Existe um inventário com o numero %1, posterior a este, com o mesmo almoxarifado</source>
        <translation>No es posible Deshacer la operación. Existe un inventario con el número %1, posterior a este, con el mismo almacén</translation>
    </message>
    <message>
        <source>Somente itens com diferença</source>
        <translation>Solo ítems con diferencia</translation>
    </message>
    <message>
        <source>Itens com falta: %1, valor %2    Itens com sobra: %3, valor %4</source>
        <translation>Ítems con faltante: %1, valor %2    Ítems con sobrante: %3, valor %4</translation>
    </message>
    <message>
        <source>A data da contagem (%1) é posterior à data de hoje. Confirma a data?</source>
        <translation>La fecha del conteo (%1) es posterior a la fecha de hoy. ¿Confirma la fecha?</translation>
    </message>
    <message>
        <source>Ajustes a lançar: %1 material(is).
Faltas: %2, quantidade %3, valor %4.
Sobras: %5, quantidade %6, valor %7.</source>
        <translation>Ajustes a registrar: %1 material(es).
Faltantes: %2, cantidad %3, valor %4.
Sobrantes: %5, cantidad %6, valor %7.</translation>
    </message>
    <message>
        <source>%1 - %2: %3 na contagem, %4 agora</source>
        <translation>%1 - %2: %3 en el conteo, %4 ahora</translation>
    </message>
    <message>
        <source>e mais %1 materiais</source>
        <translation>y %1 materiales más</translation>
    </message>
    <message>
        <source>O estoque destes materiais mudou depois de contados:

%1

Deseja finalizar assim mesmo? (Não: recontar antes)</source>
        <translation>Las existencias de estos materiales cambiaron después de contados:

%1

¿Desea finalizar de todos modos? (No: volver a contar antes)</translation>
    </message>
    <message>
        <source>Importa&amp;ções</source>
        <translation>Importa&amp;ciones</translation>
    </message>
    <message>
        <source>Arquivos importados na contagem</source>
        <translation>Archivos importados en el conteo</translation>
    </message>
    <message>
        <source>O inventário %1 foi excluído por outro usuário.</source>
        <translation>El inventario %1 fue eliminado por otro usuario.</translation>
    </message>
</context>
<context>
    <name>korva::TF_Contagem_Balanco_Detalhe_Item</name>
    <message>
        <source>Detalhes Item Balanço</source>
        <translation>Detalles del Ítem de Inventario</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Pesquisa materiais (F3)</source>
        <translation>Buscar materiales (F3)</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Existencias</translation>
    </message>
    <message>
        <source>Quantidade1</source>
        <translation>Cantidad1</translation>
    </message>
    <message>
        <source>Unid.</source>
        <translation>Unid.</translation>
    </message>
    <message>
        <source>Pesquisa unidades (F3)</source>
        <translation>Buscar unidades (F3)</translation>
    </message>
    <message>
        <source>Quantidade2</source>
        <translation>Cantidad2</translation>
    </message>
    <message>
        <source>Quantidade3</source>
        <translation>Cantidad3</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Valor Unitario</translation>
    </message>
    <message>
        <source>Atenção! Para este material é obrigatório a contagem por Código de Barras!</source>
        <translation>¡Atención! ¡Para este material es obligatorio el conteo por Código de Barras!</translation>
    </message>
    <message>
        <source>O material %1 já está neste inventário, com %2 %3 contados. As quantidades propostas são zero: informe só o que for contado a mais (em outro local, por exemplo).</source>
        <translation>El material %1 ya está en este inventario, con %2 %3 contados. Las cantidades propuestas son cero: informe solo lo que se cuente de más (en otra ubicación, por ejemplo).</translation>
    </message>
    <message>
        <source>A quantidade contada não pode ser negativa. Informe zero ou mais.</source>
        <translation>La cantidad contada no puede ser negativa. Informe cero o más.</translation>
    </message>
</context>
<context>
    <name>korva::TF_Imprime_Contagem_Balanco</name>
    <message>
        <source>Contagem Balanço</source>
        <translation>Conteo de Inventario</translation>
    </message>
    <message>
        <source>Data :</source>
        <translation>Fecha :</translation>
    </message>
    <message>
        <source>Almoxarifado :</source>
        <translation>Almacén :</translation>
    </message>
    <message>
        <source>Usuário :</source>
        <translation>Usuario :</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Existencias</translation>
    </message>
    <message>
        <source>Conferida</source>
        <translation>Contada</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Qtdade1</source>
        <translation>Cant.1</translation>
    </message>
    <message>
        <source>Un.</source>
        <translation>Un.</translation>
    </message>
    <message>
        <source>Qtdade2</source>
        <translation>Cant.2</translation>
    </message>
    <message>
        <source>Qtdade3</source>
        <translation>Cant.3</translation>
    </message>
    <message>
        <source>Total :</source>
        <translation>Total :</translation>
    </message>
    <message>
        <source>Total de Itens :</source>
        <translation>Total de Ítems :</translation>
    </message>
    <message>
        <source>Contagem Balanço : %1</source>
        <translation>Conteo de Inventario : %1</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>Contagem Balanço (às cegas) : %1</source>
        <translation>Conteo de Inventario (a ciegas) : %1</translation>
    </message>
    <message>
        <source>Situação :</source>
        <translation>Situación :</translation>
    </message>
    <message>
        <source>Endereço :</source>
        <translation>Ubicación :</translation>
    </message>
    <message>
        <source>Total do material</source>
        <translation>Total del material</translation>
    </message>
    <message>
        <source>Faltas :</source>
        <translation>Faltantes :</translation>
    </message>
    <message>
        <source>Itens com falta :</source>
        <translation>Ítems con faltante :</translation>
    </message>
    <message>
        <source>Sobras :</source>
        <translation>Sobrantes :</translation>
    </message>
    <message>
        <source>Itens com sobra :</source>
        <translation>Ítems con sobrante :</translation>
    </message>
    <message>
        <source>Quantidade contada</source>
        <translation>Cantidad contada</translation>
    </message>
    <message>
        <source>Contador</source>
        <translation>Contador</translation>
    </message>
    <message>
        <source>Conferente</source>
        <translation>Verificador</translation>
    </message>
    <message>
        <source>Supervisor</source>
        <translation>Supervisor</translation>
    </message>
    <message>
        <source>Data : ____/____/________</source>
        <translation>Fecha : ____/____/________</translation>
    </message>
    <message>
        <source>Sem endereço</source>
        <translation>Sin ubicación</translation>
    </message>
    <message>
        <source>Grave os itens da contagem antes de imprimir a folha.</source>
        <translation>Grabe los ítems del conteo antes de imprimir la hoja.</translation>
    </message>
    <message>
        <source>Imprimir a folha às cegas para os contadores (sem estoque, diferença e valor)?
Sim: folha às cegas.  Não: folha completa.</source>
        <translation>¿Imprimir la hoja a ciegas para los contadores (sin existencias, diferencia ni valor)?
Sí: hoja a ciegas.  No: hoja completa.</translation>
    </message>
</context>
<context>
    <name>korva::TituloColuna</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>korva::coletor</name>
    <message>
        <source>Não foi possível gravar o arquivo de comandos %1: %2</source>
        <translation>No fue posible grabar el archivo de comandos %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível executar o arquivo de comandos %1: %2</source>
        <translation>No fue posible ejecutar el archivo de comandos %1: %2</translation>
    </message>
    <message>
        <source>A conversão do arquivo do coletor não terminou em %1 segundos e foi interrompida.</source>
        <translation>La conversión del archivo del colector no terminó en %1 segundos y fue interrumpida.</translation>
    </message>
    <message>
        <source>O arquivo de comandos %1 não terminou: %2</source>
        <translation>El archivo de comandos %1 no terminó: %2</translation>
    </message>
    <message>
        <source>Lay-Out de Importação não foi encontrado!</source>
        <translation>¡No se encontró el Lay-Out de Importación!</translation>
    </message>
    <message>
        <source>Lay-Out de Exportação não foi encontrado!</source>
        <translation>¡No se encontró el Lay-Out de Exportación!</translation>
    </message>
    <message>
        <source>Importação de arquivo</source>
        <translation>Importación de archivo</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Erros encontrados: %1 — %2</source>
        <translation>Errores encontrados: %1 — %2</translation>
    </message>
</context>
<context>
    <name>korva::coletor::JanelaImportacoes</name>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>No fue posible leer el archivo %1: %2</translation>
    </message>
    <message>
        <source>Importações da contagem</source>
        <translation>Importaciones del conteo</translation>
    </message>
    <message>
        <source>Arquivos importados na contagem %1.</source>
        <translation>Archivos importados en el conteo %1.</translation>
    </message>
    <message>
        <source>Arquivos importados na contagem %1. A contagem está finalizada: nenhuma importação pode ser desfeita.</source>
        <translation>Archivos importados en el conteo %1. El conteo está finalizado: ninguna importación puede deshacerse.</translation>
    </message>
    <message>
        <source>Data e hora</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Lidos</source>
        <translation>Leídos</translation>
    </message>
    <message>
        <source>Aplicados</source>
        <translation>Aplicados</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Ítems</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Lay-out</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>Tamanho (bytes)</source>
        <translation>Tamaño (bytes)</translation>
    </message>
    <message>
        <source>&amp;Desfazer importação</source>
        <translation>&amp;Deshacer importación</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Desfeita em %1 por %2 (%3 itens excluídos)</source>
        <translation>Deshecha el %1 por %2 (%3 ítems eliminados)</translation>
    </message>
    <message>
        <source>Importada</source>
        <translation>Importada</translation>
    </message>
    <message>
        <source>Desfazer a importação do arquivo %1 de %2?
Os %3 itens que ela incluiu serão excluídos da contagem.</source>
        <translation>¿Deshacer la importación del archivo %1 del %2?
Los %3 ítems que incluyó serán eliminados del conteo.</translation>
    </message>
    <message>
        <source>Importação do arquivo %1 desfeita: %2 itens excluídos.</source>
        <translation>Importación del archivo %1 deshecha: %2 ítems eliminados.</translation>
    </message>
</context>
</TS>
