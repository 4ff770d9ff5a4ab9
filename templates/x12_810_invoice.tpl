# ASC X12 810 invoice, in velmora's line syntax.
#
# The ISA segment names its own delimiters: the element separator is its 4th byte, the
# component separator its 105th and the segment terminator its 106th, so the ISA must be the
# fixed 106 bytes the standard prescribes. Each envelope level is closed by its trailer
# (IEA, GE, SE); their counts are not written.
#
# Loops are levels without a trailer: a loop runs from its first segment to the first segment
# of the next loop (N1 party, IT1 line item, TDS summary) or to the SE that ends the invoice.
# A segment is written in the level open at that point when that level lists it, and left
# out otherwise. A trailer line belongs to the header line right before it, so the loops come
# before the ST header, whose trailer SE closes the set and the loop still open in it.
#
# "Xnn" in the comments is the element's position in segment X: PartyName=N102 means that
# PartyName holds the 2nd element of the N1 segment.
HDTXT=<?xml version="1.0"?><X12Interchanges>
TLTXT=</X12Interchanges>

# ISA interchange header: ControlNumber=ISA13 (attribute); AuthorizationQualifier=ISA01,
#   AuthorizationInformation=ISA02, SecurityQualifier=ISA03, SecurityInformation=ISA04,
#   SenderQualifier=ISA05, SenderId=ISA06, ReceiverQualifier=ISA07, ReceiverId=ISA08,
#   InterchangeDate=ISA09, InterchangeTime=ISA10, RepetitionSeparator=ISA11 (U before
#   version 00402), VersionNumber=ISA12, AcknowledgmentRequested=ISA14, UsageIndicator=ISA15
#   (P production, T test), ComponentSeparator=ISA16
HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, ControlNumber=F13
RID=ISA, AuthorizationQualifier=F1, AuthorizationInformation=F2, SecurityQualifier=F3,
   ,SecurityInformation=F4, SenderQualifier=F5, SenderId=F6, ReceiverQualifier=F7,
   ,ReceiverId=F8, InterchangeDate=F9, InterchangeTime=F10, RepetitionSeparator=F11,
   ,VersionNumber=F12, AcknowledgmentRequested=F14, UsageIndicator=F15, ComponentSeparator=F16
TRA=IEA

# GS functional group header: FunctionalIdentifierCode=GS01 (IN), ControlNumber=GS06
#   (attributes); ApplicationSenderCode=GS02, ApplicationReceiverCode=GS03, Date=GS04,
#   Time=GS05, ResponsibleAgencyCode=GS07, VersionCode=GS08
HEA=GS<FunctionalGroup>, FunctionalIdentifierCode=F1, ControlNumber=F6
RID=GS, ApplicationSenderCode=F2, ApplicationReceiverCode=F3, Date=F4, Time=F5,
   ,ResponsibleAgencyCode=F7, VersionCode=F8
TRA=GE

# N1 party loop: Role=N101 (attribute: ST ship to, BT bill to, RE remit to, SF ship from,
#   ...); PartyName=N102, IdQualifier=N103, PartyId=N104
HEA=N1<Party>, Role=F1
RID=N1, PartyName=F2, IdQualifier=F3, PartyId=F4
# N2 additional name: Name=N201, Name=N202
RID=N2<AdditionalName>, Name=F1, Name=F2
# N3 address: AddressLine=N301, AddressLine=N302
RID=N3<Address>, AddressLine=F1, AddressLine=F2
# N4 location: City=N401, State=N402, PostalCode=N403, Country=N404
RID=N4<Location>, City=F1, State=F2, PostalCode=F3, Country=F4
# REF reference: Qualifier=REF01, Value=REF02, Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# PER contact: FunctionCode=PER01, ContactName=PER02; Communication: Qualifier=PER03/05/07,
#   Number=PER04/06/08
RID=PER<Contact>, FunctionCode=F1, ContactName=F2, Communication=[Qualifier=F3, Number=F4],
   ,Communication=[Qualifier=F5, Number=F6], Communication=[Qualifier=F7, Number=F8]
# ITD payment terms: TermsTypeCode=ITD01, BasisDateCode=ITD02, DiscountPercent=ITD03,
#   DiscountDueDate=ITD04, DiscountDaysDue=ITD05, NetDueDate=ITD06, NetDays=ITD07,
#   DiscountAmount=ITD08, Description=ITD12 (when the heading's ITD, DTM and FOB follow the
#   last N1 loop, as the standard orders them, they are written in that last Party)
RID=ITD<PaymentTerms>, TermsTypeCode=F1, BasisDateCode=F2, DiscountPercent=F3,
   ,DiscountDueDate=F4, DiscountDaysDue=F5, NetDueDate=F6, NetDays=F7, DiscountAmount=F8,
   ,Description=F12
# DTM date: Qualifier=DTM01 (011 shipped, 003 invoice, ...), Date=DTM02, Time=DTM03
RID=DTM<DateTime>, Qualifier=F1, Date=F2, Time=F3
# FOB shipping terms: PaymentMethodCode=FOB01, LocationQualifier=FOB02, Location=FOB03
RID=FOB<ShippingTerms>, PaymentMethodCode=F1, LocationQualifier=F2, Location=F3

# IT1 line item loop: LineNumber=IT101 (attribute); Quantity=IT102 (invoiced),
#   UnitOfMeasure=IT103, UnitPrice=IT104, PriceBasisCode=IT105; ProductId:
#   Qualifier=IT106/08/10/12/14, Id=IT107/09/11/13/15 (UP U.P.C., VN vendor's item, BP buyer's
#   part, ...)
HEA=IT1<LineItem>, LineNumber=F1
RID=IT1, Quantity=F2, UnitOfMeasure=F3, UnitPrice=F4, PriceBasisCode=F5,
   ,ProductId=[Qualifier=F6, Id=F7], ProductId=[Qualifier=F8, Id=F9],
   ,ProductId=[Qualifier=F10, Id=F11], ProductId=[Qualifier=F12, Id=F13],
   ,ProductId=[Qualifier=F14, Id=F15]
# CTP pricing: ClassOfTradeCode=CTP01, PriceIdentifierCode=CTP02, UnitPrice=CTP03,
#   Quantity=CTP04
RID=CTP<Pricing>, ClassOfTradeCode=F1, PriceIdentifierCode=F2, UnitPrice=F3, Quantity=F4
# PID product description: DescriptionType=PID01 (F free form), CharacteristicCode=PID02,
#   AgencyQualifier=PID03, DescriptionCode=PID04, Description=PID05
RID=PID<ProductDescription>, DescriptionType=F1, CharacteristicCode=F2, AgencyQualifier=F3,
   ,DescriptionCode=F4, Description=F5
# PO4 item physical details: Pack=PO401, Size=PO402, UnitOfMeasure=PO403,
#   PackagingCode=PO404
RID=PO4<PhysicalDetails>, Pack=F1, Size=F2, UnitOfMeasure=F3, PackagingCode=F4
# REF reference: Qualifier=REF01, Value=REF02, Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# DTM date: Qualifier=DTM01, Date=DTM02, Time=DTM03
RID=DTM<DateTime>, Qualifier=F1, Date=F2, Time=F3
# TXI tax: TaxTypeCode=TXI01 (ST state, LS local, ...), Amount=TXI02, Percent=TXI03
RID=TXI<Tax>, TaxTypeCode=F1, Amount=F2, Percent=F3
# SAC allowance or charge: Indicator=SAC01 (A allowance, C charge), Code=SAC02,
#   AgencyQualifier=SAC03, AgencyCode=SAC04, Amount=SAC05, PercentQualifier=SAC06,
#   Percent=SAC07, Rate=SAC08, UnitOfMeasure=SAC09, Quantity=SAC10, HandlingCode=SAC12,
#   Description=SAC15
RID=SAC<AllowanceCharge>, Indicator=F1, Code=F2, AgencyQualifier=F3, AgencyCode=F4,
   ,Amount=F5, PercentQualifier=F6, Percent=F7, Rate=F8, UnitOfMeasure=F9, Quantity=F10,
   ,HandlingCode=F12, Description=F15

# TDS total monetary value summary: TotalInvoiceAmount=TDS01, AmountSubjectToDiscount=TDS02,
#   DiscountedAmountDue=TDS03, DiscountAmount=TDS04 (amounts in cents, no decimal point)
HEA=TDS<Summary>
RID=TDS, TotalInvoiceAmount=F1, AmountSubjectToDiscount=F2, DiscountedAmountDue=F3,
   ,DiscountAmount=F4
# TXI tax: TaxTypeCode=TXI01, Amount=TXI02, Percent=TXI03
RID=TXI<Tax>, TaxTypeCode=F1, Amount=F2, Percent=F3
# CAD carrier detail: MethodCode=CAD01, EquipmentInitial=CAD02, EquipmentNumber=CAD03,
#   CarrierCode=CAD04 (SCAC), Routing=CAD05
RID=CAD<CarrierDetail>, MethodCode=F1, EquipmentInitial=F2, EquipmentNumber=F3,
   ,CarrierCode=F4, Routing=F5
# AMT monetary amount: Qualifier=AMT01, Amount=AMT02
RID=AMT<MonetaryAmount>, Qualifier=F1, Amount=F2
# SAC allowance or charge: Indicator=SAC01 (A allowance, C charge), Code=SAC02,
#   AgencyQualifier=SAC03, AgencyCode=SAC04, Amount=SAC05, PercentQualifier=SAC06,
#   Percent=SAC07, Rate=SAC08, UnitOfMeasure=SAC09, Quantity=SAC10, HandlingCode=SAC12,
#   Description=SAC15
RID=SAC<AllowanceCharge>, Indicator=F1, Code=F2, AgencyQualifier=F3, AgencyCode=F4,
   ,Amount=F5, PercentQualifier=F6, Percent=F7, Rate=F8, UnitOfMeasure=F9, Quantity=F10,
   ,HandlingCode=F12, Description=F15
# ISS invoice shipment summary: UnitsShipped=ISS01, UnitOfMeasure=ISS02, Weight=ISS03,
#   WeightUnit=ISS04
RID=ISS<ShipmentSummary>, UnitsShipped=F1, UnitOfMeasure=F2, Weight=F3, WeightUnit=F4
# CTT totals: NumberOfLineItems=CTT01, HashTotal=CTT02
RID=CTT<Totals>, NumberOfLineItems=F1, HashTotal=F2

# ST set header: ControlNumber=ST02 (attribute); SetIdentifierCode=ST01 (810),
#   ImplementationReference=ST03
HEA=ST<Invoice>, ControlNumber=F2
RID=ST, SetIdentifierCode=F1, ImplementationReference=F3
# BIG beginning: InvoiceDate=BIG01, InvoiceNumber=BIG02, PurchaseOrderDate=BIG03,
#   PurchaseOrderNumber=BIG04, ReleaseNumber=BIG05, ChangeOrderSequence=BIG06,
#   InvoiceTypeCode=BIG07 (DI debit, CR credit, ...), PurposeCode=BIG08
RID=BIG<InvoiceIdentification>, InvoiceDate=F1, InvoiceNumber=F2, PurchaseOrderDate=F3,
   ,PurchaseOrderNumber=F4, ReleaseNumber=F5, ChangeOrderSequence=F6, InvoiceTypeCode=F7,
   ,PurposeCode=F8
# NTE note: NoteCode=NTE01, Text=NTE02
RID=NTE<Note>, NoteCode=F1, Text=F2
# CUR currency: EntityIdentifierCode=CUR01, CurrencyCode=CUR02, ExchangeRate=CUR03
RID=CUR<Currency>, EntityIdentifierCode=F1, CurrencyCode=F2, ExchangeRate=F3
# REF reference: Qualifier=REF01 (IA vendor number, DP department, ...), Value=REF02,
#   Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# PER contact: FunctionCode=PER01, ContactName=PER02; Communication: Qualifier=PER03/05/07,
#   Number=PER04/06/08
RID=PER<Contact>, FunctionCode=F1, ContactName=F2, Communication=[Qualifier=F3, Number=F4],
   ,Communication=[Qualifier=F5, Number=F6], Communication=[Qualifier=F7, Number=F8]
# ITD payment terms: TermsTypeCode=ITD01, BasisDateCode=ITD02, DiscountPercent=ITD03,
#   DiscountDueDate=ITD04, DiscountDaysDue=ITD05, NetDueDate=ITD06, NetDays=ITD07,
#   DiscountAmount=ITD08, Description=ITD12
RID=ITD<PaymentTerms>, TermsTypeCode=F1, BasisDateCode=F2, DiscountPercent=F3,
   ,DiscountDueDate=F4, DiscountDaysDue=F5, NetDueDate=F6, NetDays=F7, DiscountAmount=F8,
   ,Description=F12
# DTM date: Qualifier=DTM01 (011 shipped, 003 invoice, ...), Date=DTM02, Time=DTM03
RID=DTM<DateTime>, Qualifier=F1, Date=F2, Time=F3
# FOB shipping terms: PaymentMethodCode=FOB01, LocationQualifier=FOB02, Location=FOB03
RID=FOB<ShippingTerms>, PaymentMethodCode=F1, LocationQualifier=F2, Location=F3
TRA=SE
