/*
 * Holds the tag reference list as one fixed list of raw string literals, so the empty "" values
 * need no escaping. Entries are attribute skeletons. Attributes such as nohref, compact, disabled,
 * multiple and checked appear as bare names without a value. Elements such as br, hr, img, li,
 * frame, area and dt are written as a start tag alone. The list position of an entry is also its
 * place in the shown list, so inserting or removing one shifts every entry after it.
 */
#include "markup/tagtemplates.h"

namespace pagewick {

const QStringList& tagTemplates()
{
    // One entry a line, as the list shows them. Several end with blanks; they belong to the
    // entry and are inserted with it.
    // clang-format off
    static const QStringList templates{
        QStringLiteral(R"(<!-- -->)"),
        QStringLiteral(R"(<a class="" href="" id="" name="" style="" target="" title=""></a>)"),
        QStringLiteral(R"(<address class="" id="" style="" title=""></address>)"),
        QStringLiteral(R"(<area shape="" coords="" href="" id="" nohref style="" target="" title="" alt="" class="">)"),
        QStringLiteral(R"(<b class="" id="" style="" title=""></b>)"),
        QStringLiteral(R"(<bgsound balance="" delay="" loop="" src="" volume=""></bgsound>)"),
        QStringLiteral(R"(<blockquote class="" id="" style="" title=""></blockquote>)"),
        QStringLiteral(R"(<body background="" bgcolor="" text="" link="" vlink="" alink="" class="" style=""></body>)"),
        QStringLiteral(R"(<br>)"),
        QStringLiteral(R"(<caption align="" class="" id="" style="" title="" valign=""></caption>)"),
        QStringLiteral(R"(<cite class="" id="" style="" title=""></cite>)"),
        QStringLiteral(R"(<code class="" id="" style="" title=""></code>)"),
        QStringLiteral(R"(<dd class="" id="" style="" title=""></dd>)"),
        QStringLiteral(R"(<dfn class="" id="" style="" title=""></dfn>)"),
        QStringLiteral(R"(<div align="" class="" id="" style="" title=""></div>)"),
        QStringLiteral(R"(<dl class="" compact id="" style="" title=""></dl>)"),
        QStringLiteral(R"(<dt class="" id="" style="" title="">)"),
        QStringLiteral(R"(<em class="" id="" style="" title=""></em>)"),
        QStringLiteral(R"(<embed autostart="" class="" height="" hidden="" hspace="" loop="" src="" style="" vspace="" width=""></embed>)"),
        QStringLiteral(R"(<form action="" method="" class="" id="" style="" target="" title=""></form>)"),
        QStringLiteral(R"(<frame bordercolor="" class="" framespacing="" frameborder="" name="" noresize scrolling="" src="" style="" title="">)"),
        QStringLiteral(R"(<frameset border="" bordercolor="" class="" cols="" id="" frameborder="" framespacing="" rows="" style="" title=""></frameset>)"),
        QStringLiteral(R"(<h1 align="" class="" id="" style="" title=""></h1>)"),
        QStringLiteral(R"(<h2 align="" class="" id="" style="" title=""></h2>)"),
        QStringLiteral(R"(<h3 align="" class="" id="" style="" title=""></h3>)"),
        QStringLiteral(R"(<h4 align="" class="" id="" style="" title=""></h4>)"),
        QStringLiteral(R"(<h5 align="" class="" id="" style="" title=""></h5>)"),
        QStringLiteral(R"(<h6 align="" class="" id="" style="" title=""></h6>)"),
        QStringLiteral(R"(<head></head>)"),
        QStringLiteral(R"(<hr>)"),
        QStringLiteral(R"(<i class="" id="" style="" title=""></i> )"), // ends with one blank
        QStringLiteral(R"(<img src="" align="" alt="" border="" class="" controls dynsrc="" hspace="" loop="" lowsrc="" name="" start="" style="" title="" usemap="" vspace="" width="" height="">)"),
        QStringLiteral(R"(<input accept="" align="" alt="" checked class="" default="" disabled height="" hspace="" id="" maxlength="" size="" name="" src="" style="" type="" value="" vspace="" width="" title="" required="" param=""> )"), // ends with one blank
        QStringLiteral(R"(<li class="" id="" style="" title="" type="" value="">)"),
        QStringLiteral(R"(<link class="" disabled href="" id="" media="" rel="" rev="" style="" title="" type="">   )"), // ends with three blanks
        QStringLiteral(R"(<map class="" id="" name="" style="" title=""></map> )"), // ends with one blank
        QStringLiteral(R"(<meta http-equiv="" content="" name=""> )"), // ends with one blank
        QStringLiteral(R"(<noembed></noembed> )"), // ends with one blank
        QStringLiteral(R"(<noframes></noframes> )"), // ends with one blank
        QStringLiteral(R"(<noscript></noscript> )"), // ends with one blank
        QStringLiteral(R"(<ol class="" compact id="" start="" style="" title="" type=""></ol>)"),
        QStringLiteral(R"(<option class="" disabled id="" style="" title="" value=""> )"), // ends with one blank
        QStringLiteral(R"(<p align="" class="" id="" style="" title=""></p>)"),
        QStringLiteral(R"(<param id="" name="" required="" type="" value="" valuetype="">)"),
        QStringLiteral(R"(<pre class="" id="" style="" title=""></pre>)"),
        QStringLiteral(R"(<samp class="" id="" style="" title=""></samp> )"), // ends with one blank
        QStringLiteral(R"(<script defer language="" src="" type=""></script> )"), // ends with one blank
        QStringLiteral(R"(<select class="" disabled id="" multiple name="" size="" style="" title=""></select> )"), // ends with one blank
        QStringLiteral(R"(<small class="" id="" style="" title=""></small> )"), // ends with one blank
        QStringLiteral(R"(<span class="" id="" style="" title=""></span> )"), // ends with one blank
        QStringLiteral(R"(<strong class="" id="" style="" title=""></strong>)"),
        QStringLiteral(R"(<style disabled="" media="" title="" type=""></style>)"),
        QStringLiteral(R"(<sub class="" id="" style="" title=""></sub> )"), // ends with one blank
        QStringLiteral(R"(<sup class="" id="" style="" title=""></sup> )"), // ends with one blank
        QStringLiteral(R"(<table align="" background="" bgcolor="" border="" bordercolor="" cellpadding="" cellspacing="" class="" cols="" height="" id="" style="" title="" width=""></table>)"),
        QStringLiteral(R"(<td align="" background="" bgcolor="" bordercolor="" class="" colspan="" rowspan="" height="" width="" id="" nowrap style="" title="" valign=""></td>)"),
        QStringLiteral(R"(<textarea class="" disabled id="" name="" rows="" cols="" style="" title="" wrap=""></textarea> )"), // ends with one blank
        QStringLiteral(R"(<th align="" background="" bgcolor="" bordercolor="" class="" colspan="" rowspan="" height="" width="" id="" nowrap style="" title="" valign=""></th>)"),
        QStringLiteral(R"(<title></title> )"), // ends with one blank
        QStringLiteral(R"(<tr align="" bgcolor="" bordercolor="" class="" id="" nowrap style="" title="" valign=""></tr>)"),
        QStringLiteral(R"(<tt class="" id="" style="" title=""></tt> )"), // ends with one blank
        QStringLiteral(R"(<ul class="" compact id="" style="" title="" type=""></ul>)"),
        QStringLiteral(R"(<var class="" id="" style="" title=""></var> )"), // ends with one blank
        QStringLiteral(R"(<wbr>  )"), // ends with two blanks
    };
    // clang-format on
    return templates;
}

} // namespace pagewick
